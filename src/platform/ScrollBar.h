// A horizontal slider with a range, a position and a change event that fires only on real changes.
#pragma once

#include <functional>

#include "platform/Control.h"

namespace platform {

// Every request (arrow keys, arrow buttons, trough clicks, Page Up/Down, Home/End, dragging
// the thumb, or a position set from code) is limited to Min..Max and then applied; OnChange
// runs before the request returns, and only when the position really moved. Only the left
// mouse button acts, and held in the trough it pages until the thumb reaches the pointer.
class ScrollBar : public Control {
 public:
  static constexpr int kSmallChange = 1;   // arrow keys and arrow buttons
  static constexpr int kLargeChange = 10;  // Page Up/Down and the trough

  explicit ScrollBar(Control& parent);

  void SetRange(int min, int max);
  int Position() const;
  void SetPosition(int position);

  std::function<void()> OnChange;
};

}  // namespace platform
