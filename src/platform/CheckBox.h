// A two-state check box whose click event sees the new state.
#pragma once

#include <functional>
#include <string_view>

#include "platform/Control.h"

namespace platform {

// A click anywhere on the box, or Space, toggles it and then raises OnClick. Setting the
// state from code raises nothing.
class CheckBox : public Control {
 public:
  CheckBox(Control& parent, std::string_view caption);

  bool Checked() const;
  void SetChecked(bool checked);

  std::function<void()> OnClick;
};

}  // namespace platform
