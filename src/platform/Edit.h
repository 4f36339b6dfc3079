// A single-line edit box with a flat one-pixel frame, black text on white: read-only, or one to type into.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Control.h"

namespace platform {

class Edit : public Control {
 public:
  explicit Edit(Control& parent);

  // A box that already shows the text is left alone, so its selection and scroll stay.
  void SetText(std::string_view text);
  std::string Text() const;  // UTF-8, as every text of the platform

  // Read-only from its making; made editable, the box takes at most this many characters
  // typed or pasted.
  void SetEditable(int maxCharacters);

  // Return or Enter pressed while an editable box has the focus.
  std::function<void()> OnEnter;
};

}  // namespace platform
