// What every control has, over its element of the page: place, visibility, enabled state, focus, font and colours.
#include <string>

#include "platform/Control.h"
#include "platform/web/NativeControl.h"
#include "platform/web/Window.h"

namespace platform {

NativeControl::NativeControl(web::ElementKind kind, NativeControl* parent, std::unique_ptr<web::Behaviour> behaviour)
    : kind(kind),
      parent(parent),
      element(vorkan_dom_create(static_cast<int>(kind), parent ? parent->element : 0)),
      behaviour(std::move(behaviour)) {
  web::Register(*this);
}

NativeControl::~NativeControl() {
  web::Unregister(*this);
  vorkan_dom_destroy(element);
}

bool NativeControl::Seen() const {
  for (const NativeControl* native = this; native; native = native->parent)
    if (!native->shown) return false;
  return true;
}

bool NativeControl::IsWithin(const NativeControl& ancestor) const {
  for (const NativeControl* native = this; native; native = native->parent)
    if (native == &ancestor) return true;
  return false;
}

namespace {

// The layout's design faces mapped onto the Liberation faces the page carries. Liberation Sans
// runs narrower than the design face: with 0.6 pixel more per character at 13 pixels the
// strips' labels take their stored widths, as on the desktop.
struct PageFont {
  const char* family;
  double letterSpacingPixels;
};

PageFont PageFontFor(const Font& font) {
  if (font.DesignFace == "MS Sans Serif") return {"Liberation Sans", 0.6 * font.CharacterHeightPixels / 13.0};
  if (font.DesignFace == "Times New Roman" || font.DesignFace == "Symbol") return {"Liberation Serif", 0.0};
  return {font.DesignFace.c_str(), 0.0};
}

}  // namespace

Control::Control(std::unique_ptr<NativeControl> native) : native_(std::move(native)) {}

Control::~Control() = default;

void Control::SetBounds(const Bounds& bounds) {
  native_->bounds = bounds;
  vorkan_dom_set_bounds(native_->element, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void Control::MoveTo(int left, int top) {
  native_->bounds.Left = left;
  native_->bounds.Top = top;
  vorkan_dom_move(native_->element, left, top);
}

void Control::Show() {
  native_->shown = true;
  vorkan_dom_set_shown(native_->element, 1);
}

void Control::Hide() {
  web::WindowState& window = web::Window();
  if (window.focus && window.focus->IsWithin(*native_)) web::SetFocusTo(nullptr);
  native_->shown = false;
  vorkan_dom_set_shown(native_->element, 0);
}

void Control::SetEnabled(bool enabled) {
  native_->enabled = enabled;
  vorkan_dom_set_state(native_->element, "disabled", enabled ? 0 : 1);
  if (!enabled && web::Window().focus == native_.get()) web::SetFocusTo(nullptr);
}

void Control::SetFocus() {
  if (native_->behaviour && native_->behaviour->TakesFocus()) web::SetFocusTo(native_.get());
}

void Control::SetFont(const Font& font) {
  const PageFont page = PageFontFor(font);
  vorkan_dom_set_font(native_->element, page.family, font.CharacterHeightPixels, page.letterSpacingPixels,
                      font.Style.Bold, font.Style.Italic, font.Style.Underline);
}

void Control::SetColour(TColor colour) { vorkan_dom_set_colour(native_->element, web::PageRgb(colour)); }

void Control::SetTextColour(TColor colour) { vorkan_dom_set_text_colour(native_->element, web::PageRgb(colour)); }

}  // namespace platform
