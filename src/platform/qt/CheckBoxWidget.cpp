// The Qt backend's two-state check box, whose click event sees the new state.
#include "platform/qt/CheckBoxWidget.h"

#include "platform/CheckBox.h"
#include "platform/qt/NativeControl.h"
#include "platform/qt/QtApplication.h"

namespace platform {

namespace qt {

CheckBoxWidget::CheckBoxWidget(QWidget* parent, const QString& caption) : QCheckBox(caption, parent) {
  setTristate(false);
  setFocusPolicy(Qt::StrongFocus);
  // The panel's colour behind the caption; buttons fill with the Button role by default.
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  // clicked comes after the toggle and only from the user (mouse or Space), never from setChecked.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) RunHandler(OnClick);
  });
}

// The style takes only the indicator and the caption's own width; the rest of the box, on a
// strip 145 pixels wide, looks the same and would ignore the click.
bool CheckBoxWidget::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace qt

CheckBox::CheckBox(Control& parent, std::string_view caption)
    : Control(qt::MakeNative(new qt::CheckBoxWidget(qt::ChildrenOf(parent), qt::QStringOf(caption)))) {
  qt::WidgetAs<qt::CheckBoxWidget>(*this)->OnClick = [this] {
    if (OnClick) OnClick();
  };
}

bool CheckBox::Checked() const { return qt::WidgetAs<qt::CheckBoxWidget>(*this)->Checked(); }

void CheckBox::SetChecked(bool checked) { qt::WidgetAs<qt::CheckBoxWidget>(*this)->SetChecked(checked); }

}  // namespace platform
