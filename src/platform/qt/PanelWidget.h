// The Qt backend's panel: captionless, with a raised one-pixel bevel, its own colour and font; it can be hidden.
#pragma once

#include <QColor>
#include <QFrame>

namespace platform::qt {

// Panels stack in the order they are created (a later one lies above); hiding and showing
// keeps that place. The panel's colour is the background of its labels and check boxes.
class PanelWidget : public QFrame {
 public:
  PanelWidget(QWidget* parent, const QColor& colour);

  QColor Colour() const;

  // Hiding a panel that holds the keyboard focus passes the focus to the window itself: no
  // control has it until the user clicks one or tabs to one, even after the window has been
  // deactivated and activated again.
  void setVisible(bool visible) override;
};

// Passes the keyboard focus to the window itself if the widget or a child of it holds it:
// Qt would pass it on to the next tab stop, which may lie anywhere in the window. The window
// is no tab stop, keeps the focus when it is activated again, and Tab from it goes to the
// first tab stop.
void PassFocusToWindowBeforeHiding(QWidget* widget);

}  // namespace platform::qt
