// A captionless panel with a raised one-pixel bevel in a colour of its own, holding controls; it can be hidden.
#pragma once

#include "platform/Control.h"

namespace platform {

// The panel's colour is the background of its labels, and its text colour theirs.
class Panel : public Control {
 public:
  Panel(Control& parent, TColor colour);
};

}  // namespace platform
