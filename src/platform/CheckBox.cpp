// A two-state check box whose click event sees the new state.
#include "platform/CheckBox.h"

#include "platform/Application.h"

namespace platform {

CheckBox::CheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent) {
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
bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace platform
