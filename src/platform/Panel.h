// A captionless panel with a raised one-pixel bevel, its own colour and font, that can be hidden.
#pragma once

#include <QColor>
#include <QFrame>

namespace platform {

// Panels stack in the order they are created (a later one lies above); hiding and showing
// keeps that place. The panel's colour is the background of its labels and check boxes.
class Panel : public QFrame {
 public:
  Panel(QWidget* parent, const QColor& color);

  QColor Color() const;

  // Hiding a panel that holds the keyboard focus passes the focus to the window itself: no
  // control has it until the user clicks one or tabs to one, even after the window has been
  // deactivated and activated again.
  void setVisible(bool visible) override;
};

}  // namespace platform
