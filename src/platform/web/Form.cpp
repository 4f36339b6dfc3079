// The browser backend's main window: the page's working area, its title and icon, the tab order and the first activation.
#include "platform/Form.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/web/NativeControl.h"
#include "platform/web/Window.h"

namespace platform {

// The working area is the page's: it fills the browser window, which shows the form's colour
// beyond it and scrolls when it is smaller. A tab has no restored place or size.
Form::Form() : Control(web::MakeNative(web::ElementKind::Form, nullptr)) {
  web::WindowState& window = web::Window();
  window.form = &Native();
  window.onActivate = [this] {
    if (OnActivate) OnActivate();
  };
  Native().shown = false;  // until Show
}

Form::~Form() {
  web::Window().onActivate = nullptr;
}

void Form::SetCaption(std::string_view caption) { vorkan_dom_set_title(std::string(caption).c_str()); }

void Form::SetIcon(std::span<const std::uint8_t> ico) {
  vorkan_dom_set_icon(ico.data(), static_cast<int>(ico.size()));
}

void Form::SetWorkArea(int width, int height) { vorkan_dom_set_work_area(Native().element, width, height); }

void Form::SetColour(TColor colour) { vorkan_dom_set_colour(Native().element, web::PageRgb(colour)); }

void Form::SetRestoredBounds(const Bounds& /*outer*/) {}

void Form::SetMaximized(bool /*maximized*/) {}

void Form::SetTabOrder(std::initializer_list<Control*> stops) {
  std::vector<NativeControl*>& order = web::Window().tabStops;
  std::vector<NativeControl*> given;
  for (Control* stop : stops) given.push_back(&stop->Native());
  // An order that begins with the last stop of the one before carries it on (the teacher
  // strip's stops after the window's own); any other replaces it.
  if (!order.empty() && !given.empty() && given.front() == order.back())
    order.insert(order.end(), given.begin() + 1, given.end());
  else
    order = std::move(given);
}

void Form::KeepTabWithin(const Control& panel) { web::Window().tabScope = &panel.Native(); }

void Form::Close() { web::Window().quit = true; }

}  // namespace platform
