// A text label that sizes itself to its caption and paints its panel's colour behind it.
#pragma once

#include <string_view>

#include "platform/Control.h"

namespace platform {

class Label : public Control {
 public:
  explicit Label(Control& parent);

  void SetCaption(std::string_view caption);

  // With word wrap the label keeps the given width and sizes its height to the wrapped
  // lines; without it (0) the label takes the width and height of its one line.
  void SetWordWrapWidth(int width);
};

}  // namespace platform
