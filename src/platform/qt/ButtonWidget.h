// The Qt backend's push button: a click event, pressed by the mouse, Space or Enter while it has the focus.
#pragma once

#include <functional>

#include <QPushButton>

namespace platform::qt {

class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(QWidget* parent, const QString& caption);

  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform::qt
