// A push button with a click event, pressed by the mouse, Space or Enter while it has the focus.
#pragma once

#include <functional>

#include <QPushButton>

namespace platform {

class Button : public QPushButton {
 public:
  Button(QWidget* parent, const QString& caption);

  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform
