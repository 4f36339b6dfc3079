// The browser backend's slider, an element of our own: the desktop's keys, arrow buttons, trough pages and thumb drag.
#include "platform/ScrollBar.h"

#include <algorithm>

#include "platform/web/NativeControl.h"
#include "platform/web/SliderGeometry.h"
#include "platform/web/Window.h"

namespace platform {

namespace web {
namespace {

// As on the desktop: a held arrow button or trough repeats after half a second, then every
// 50 milliseconds.
constexpr int kRepeatDelayMilliseconds = 500;
constexpr int kRepeatIntervalMilliseconds = 50;

struct ScrollBarBehaviour : Behaviour {
  SliderGeometry geometry;
  int position = 0;
  SliderPart pressed = SliderPart::None;  // held with the left button
  int thumbOffset = 0;                    // where the thumb was taken, from its left edge
  bool pointerOnPart = false;             // the held arrow or trough is under the pointer
  int pointerX = 0;
  int pointerY = 0;
  int timer = 0;  // the repeat's token; 0 for none
  std::function<void()> onChange;

  bool TakesFocus() const override { return true; }

  void Render(const NativeControl& native) {
    geometry.width = native.bounds.Width;
    const int thumbWidth = geometry.ThumbWidth();
    vorkan_dom_set_slider(native.element, geometry.TroughLeft(), geometry.TroughWidth(), geometry.ThumbLeft(position),
                          thumbWidth, static_cast<int>(pressed), position, geometry.min, geometry.max);
  }

  // A request: limited to the range, then applied; the change event only for a real change.
  void Apply(NativeControl& native, int wanted) {
    const int limited = std::clamp(wanted, geometry.min, geometry.max);
    if (limited == position) return;
    position = limited;
    Render(native);
    if (onChange) onChange();
  }

  bool PartUnderPointer() const {
    return pointerY >= 0 && pointerY < geometryHeight && geometry.PartAt(pointerX, position) == pressed;
  }

  void Step(NativeControl& native, int delay) {
    Apply(native, PositionForPart(pressed, position, geometry.min, geometry.max, geometry.pageStep));
    timer = StartTimer(native, delay);
  }

  void Press(NativeControl& native, const Message& message) override {
    if (static_cast<MouseButton>(message.button) != MouseButton::Left || pressed != SliderPart::None) return;
    geometry.width = native.bounds.Width;
    geometryHeight = native.bounds.Height;
    pointerX = message.x;
    pointerY = message.y;
    pressed = geometry.PartAt(message.x, position);
    if (pressed == SliderPart::None) return;
    if (pressed == SliderPart::Thumb) {
      thumbOffset = message.x - geometry.ThumbLeft(position);
      Render(native);
      return;
    }
    pointerOnPart = true;
    Render(native);
    Step(native, kRepeatDelayMilliseconds);
  }

  void Move(NativeControl& native, const Message& message) override {
    if (pressed == SliderPart::None) return;
    pointerX = message.x;
    pointerY = message.y;
    if (pressed == SliderPart::Thumb) {
      Apply(native, geometry.PositionForThumbLeft(message.x - thumbOffset));
      return;
    }
    // Stepping stops while the pointer is off the held part, and starts again when it returns.
    const bool on = PartUnderPointer();
    if (on == pointerOnPart) return;
    pointerOnPart = on;
    if (on) {
      Step(native, kRepeatIntervalMilliseconds);
    } else {
      timer = 0;
    }
  }

  void Release(NativeControl& native, const Message& message) override {
    if (static_cast<MouseButton>(message.button) != MouseButton::Left || pressed == SliderPart::None) return;
    pressed = SliderPart::None;
    timer = 0;
    Render(native);
  }

  // The held trough goes on paging only while the pointer is in it on the side it pages
  // towards: once the thumb has reached the pointer it stops.
  void Timer(NativeControl& native, int token) override {
    if (token != timer || pressed == SliderPart::None || pressed == SliderPart::Thumb) return;
    if (!PartUnderPointer()) {
      pointerOnPart = false;
      timer = 0;
      return;
    }
    Step(native, kRepeatIntervalMilliseconds);
  }

  void KeyDown(NativeControl& native, const Message& message) override {
    if (message.modifiers & (kAlt | kMeta)) return;
    SliderKey key = SliderKey::None;
    switch (static_cast<Key>(message.key)) {
      case Key::Left: key = SliderKey::Left; break;
      case Key::Right: key = SliderKey::Right; break;
      case Key::Up: key = SliderKey::Up; break;
      case Key::Down: key = SliderKey::Down; break;
      case Key::PageUp: key = SliderKey::PageUp; break;
      case Key::PageDown: key = SliderKey::PageDown; break;
      case Key::Home: key = SliderKey::Home; break;
      case Key::End: key = SliderKey::End; break;
      default: return;
    }
    Apply(native, PositionForKey(key, position, geometry.min, geometry.max, geometry.pageStep));
  }

  void Paint(NativeControl& native) override {
    if (geometry.width != native.bounds.Width) Render(native);
  }

  int geometryHeight = 0;
};

}  // namespace
}  // namespace web

ScrollBar::ScrollBar(Control& parent)
    : Control(web::MakeNative(web::ElementKind::ScrollBar, &parent, std::make_unique<web::ScrollBarBehaviour>())) {
  auto& bar = web::BehaviourOf<web::ScrollBarBehaviour>(*this);
  bar.geometry.pageStep = kLargeChange;
  bar.onChange = [this] {
    if (OnChange) OnChange();
  };
}

void ScrollBar::SetRange(int min, int max) {
  auto& bar = web::BehaviourOf<web::ScrollBarBehaviour>(*this);
  bar.geometry.min = min;
  bar.geometry.max = max;
  // A position outside the new range moves into it, as a request would.
  const int limited = std::clamp(bar.position, min, max);
  if (limited != bar.position) {
    bar.Apply(Native(), limited);
  } else {
    bar.Render(Native());
  }
}

int ScrollBar::Position() const { return web::BehaviourOf<web::ScrollBarBehaviour>(*this).position; }

void ScrollBar::SetPosition(int position) {
  web::BehaviourOf<web::ScrollBarBehaviour>(*this).Apply(Native(), position);
}

}  // namespace platform
