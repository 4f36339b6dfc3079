// A read-only single-line edit box with a flat one-pixel frame: black text on white.
#pragma once

#include <string_view>

#include "platform/Control.h"

namespace platform {

class Edit : public Control {
 public:
  explicit Edit(Control& parent);

  // A box that already shows the text is left alone, so its selection and scroll stay.
  void SetText(std::string_view text);
};

}  // namespace platform
