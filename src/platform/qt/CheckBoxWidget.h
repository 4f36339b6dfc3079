// The Qt backend's two-state check box, whose click event sees the new state.
#pragma once

#include <functional>

#include <QCheckBox>

namespace platform::qt {

// A click or Space toggles the box and then raises OnClick. Setting the state from code
// raises nothing. The whole box takes the click, not only the indicator and the caption.
class CheckBoxWidget : public QCheckBox {
 public:
  CheckBoxWidget(QWidget* parent, const QString& caption);

  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked) { setChecked(checked); }

  std::function<void()> OnClick;

 protected:
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace platform::qt
