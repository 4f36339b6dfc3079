// Buttons and check boxes: pressed by the left button and clicked on its release inside, or by Space while focused.
#pragma once

#include <functional>

#include "platform/web/NativeControl.h"

namespace platform::web {

// The control looks pressed while the left button is held inside it or Space is held; the
// release inside, or of Space, clicks. Enter clicks at once where enterClicks (push buttons).
struct ClickBehaviour : Behaviour {
  explicit ClickBehaviour(bool enterClicks) : enterClicks(enterClicks) {}

  bool TakesFocus() const override { return true; }

  void Press(NativeControl& native, const Message& message) override {
    if (static_cast<MouseButton>(message.button) != MouseButton::Left) return;
    mouseDown = true;
    SetDown(native, true);
  }

  void Move(NativeControl& native, const Message& message) override {
    if (mouseDown) SetDown(native, Inside(native, message));
  }

  void Release(NativeControl& native, const Message& message) override {
    if (!mouseDown || static_cast<MouseButton>(message.button) != MouseButton::Left) return;
    mouseDown = false;
    const bool inside = Inside(native, message);
    SetDown(native, false);
    if (inside) Click();
  }

  void KeyDown(NativeControl& native, const Message& message) override {
    const Key key = static_cast<Key>(message.key);
    if (key == Key::Space && !message.repeat && !(message.modifiers & (kAlt | kMeta))) {
      spaceDown = true;
      SetDown(native, true);
    } else if (key == Key::Enter && enterClicks && message.modifiers == 0) {
      Click();
    }
  }

  void KeyUp(NativeControl& native, const Message& message) override {
    if (static_cast<Key>(message.key) != Key::Space || !spaceDown) return;
    spaceDown = false;
    SetDown(native, false);
    Click();
  }

  void FocusChanged(NativeControl& native, bool focused) override {
    if (!focused && spaceDown) {
      spaceDown = false;
      SetDown(native, mouseDown);
    }
  }

  static bool Inside(const NativeControl& native, const Message& message) {
    return message.x >= 0 && message.y >= 0 && message.x < native.bounds.Width && message.y < native.bounds.Height;
  }

  void SetDown(NativeControl& native, bool down) { vorkan_dom_set_state(native.element, "down", down ? 1 : 0); }

  // The control's own click: a check box toggles first; then the handler.
  virtual void Click() {
    if (onClick) onClick();
  }

  bool enterClicks;
  bool mouseDown = false;
  bool spaceDown = false;
  std::function<void()> onClick;
};

}  // namespace platform::web
