// A push button with a click event: the mouse, or Space or Enter while it has the focus.
#pragma once

#include <functional>
#include <string_view>

#include "platform/Control.h"

namespace platform {

class Button : public Control {
 public:
  Button(Control& parent, std::string_view caption);

  std::function<void()> OnClick;
};

}  // namespace platform
