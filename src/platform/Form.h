// The main window: caption, icon, colour, scrolling working area, restored bounds, tab order, first activation, close.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/Control.h"

namespace platform {

// The controls made in the form lie in its working area, from its top left corner. The first
// form made is the application's main window: closing it ends the message loop.
class Form : public Control {
 public:
  Form();
  ~Form() override;

  void SetCaption(std::string_view caption);  // UTF-8, as every text of the platform
  void SetIcon(std::span<const std::uint8_t> ico);  // the bytes of an .ico file

  // The laid-out controls cover this much: a smaller client area scrolls, and a larger one
  // shows the form's colour to the right and below.
  void SetWorkArea(int width, int height);
  // The colour of the working area and of the client area beyond it.
  void SetColour(TColor colour) override;

  // The window's outer place and size, frame and title bar included, when it is not maximized.
  void SetRestoredBounds(const Bounds& outer);
  // Whether the window is shown maximized, or restored at its restored bounds.
  void SetMaximized(bool maximized);

  // Tab and Shift+Tab go through the controls in this order, and round. A later order that
  // begins with the last stop of an earlier one carries that one on.
  void SetTabOrder(std::initializer_list<Control*> stops);
  // While the panel is shown, Tab and Shift+Tab go round its own tab stops only.
  void KeepTabWithin(const Control& panel);

  // As the window's close box does.
  void Close();

  // Raised once, when the shown window first takes the keyboard focus, as the event after
  // that; later activations raise nothing.
  std::function<void()> OnActivate;
};

}  // namespace platform
