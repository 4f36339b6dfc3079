// The browser backend's window: the keyboard focus, the tab order, the message loop's dispatch and the paint pass.
#include "platform/web/Window.h"

#include <algorithm>
#include <exception>

#include "platform/Application.h"
#include "platform/web/NativeControl.h"

namespace platform::web {

WindowState& Window() {
  // A function-local static gives the program one window state, made on first use.
  static WindowState state;
  return state;
}

void Register(NativeControl& native) { Window().controls.push_back(&native); }

// Unregistering clears every reference the state holds to this control. After it, no list, focus,
// tab scope, held press or form points at it.
void Unregister(NativeControl& native) {
  WindowState& w = Window();
  std::erase(w.controls, &native);
  std::erase(w.tabStops, &native);
  if (w.focus == &native) w.focus = nullptr;
  if (w.tabScope == &native) w.tabScope = nullptr;
  if (w.lastPressed == &native) w.lastPressed = nullptr;
  if (w.form == &native) w.form = nullptr;
}

NativeControl* NativeOfElement(int element) {
  // This is a linear search that returns the first control with that element. An element of no
  // control gives null.
  for (NativeControl* native : Window().controls)
    if (native->element == element) return native;
  return nullptr;
}

void SetFocusTo(NativeControl* native) {
  WindowState& w = Window();
  // Setting the focus to the control that already has it tells nobody. The state is changed before
  // the notifications, so the old control hears first, then the new one, then the page, with
  // element 0 standing for the window.
  if (w.focus == native) return;
  NativeControl* old = w.focus;
  w.focus = native;
  if (old) {
    vorkan_dom_set_state(old->element, "focused", 0);
    if (old->behaviour) old->behaviour->FocusChanged(*old, false);
  }
  if (native) {
    vorkan_dom_set_state(native->element, "focused", 1);
    if (native->behaviour) native->behaviour->FocusChanged(*native, true);
  }
  vorkan_dom_focus(native ? native->element : 0);
}

void MoveFocusByTab(bool forward) {
  WindowState& w = Window();
  // The scope applies only while its control is seen. Otherwise Tab cycles through every seen,
  // enabled stop.
  const bool scoped = w.tabScope && w.tabScope->Seen();
  std::vector<NativeControl*> stops;
  for (NativeControl* stop : w.tabStops)
    if (stop->Seen() && stop->enabled && (!scoped || stop->IsWithin(*w.tabScope))) stops.push_back(stop);
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), w.focus);
  NativeControl* target = nullptr;
  // When the focus is on none of these stops, Tab takes the first stop and Shift+Tab the last.
  // Otherwise the order wraps, so with stops A, B and C and C focused, Tab goes to A.
  if (at == stops.end())
    target = forward ? stops.front() : stops.back();
  else if (forward)
    target = at + 1 == stops.end() ? stops.front() : *(at + 1);
  else
    target = at == stops.begin() ? stops.back() : *(at - 1);
  SetFocusTo(target);
}

namespace {

bool Acts(const NativeControl* native) { return native && native->behaviour && native->Seen() && native->enabled; }

void Deliver(const Message& message) {
  WindowState& w = Window();
  switch (static_cast<MessageType>(message.type)) {
    case MessageType::Press: {
      NativeControl* target = NativeOfElement(message.element);
      // A first click may hide a panel and uncover another control under the pointer ("Tipp
      // schließen" lies exactly over "Ende"): the second click of the double click, and the
      // release that ends it, go only to the control that took the first.
      if (message.clicks >= 2 && target != w.lastPressed) {
        // The following moves and the release are swallowed as well, until the next press that is
        // not held back.
        w.releaseSwallowed = true;
        return;
      }
      w.releaseSwallowed = false;
      // This is recorded before the Acts test, so a press on a disabled or unknown element still
      // counts as the first click.
      w.lastPressed = target;
      if (!Acts(target)) return;
      if (target->behaviour->TakesFocus()) SetFocusTo(target);
      target->behaviour->Press(*target, message);
      return;
    }
    case MessageType::Move: {
      NativeControl* target = NativeOfElement(message.element);
      if (!w.releaseSwallowed && Acts(target)) target->behaviour->Move(*target, message);
      return;
    }
    case MessageType::Release: {
      NativeControl* target = NativeOfElement(message.element);
      if (w.releaseSwallowed) {
        w.releaseSwallowed = false;
        return;
      }
      // Unlike the press, the release skips the seen and enabled tests. A control that was hidden
      // or disabled while held still ends its press.
      if (target && target->behaviour) target->behaviour->Release(*target, message);
      return;
    }
    case MessageType::KeyDown: {
      // Tab with any modifier other than Shift goes to the focused control like any other key.
      const bool plainOrShift = (message.modifiers & ~kShift) == 0;
      if (static_cast<Key>(message.key) == Key::Tab && plainOrShift) {
        MoveFocusByTab((message.modifiers & kShift) == 0);
        return;
      }
      if (Acts(w.focus)) w.focus->behaviour->KeyDown(*w.focus, message);
      return;
    }
    case MessageType::KeyUp:
      if (Acts(w.focus)) w.focus->behaviour->KeyUp(*w.focus, message);
      return;
    case MessageType::Timer: {
      NativeControl* target = NativeOfElement(message.element);
      if (target && target->behaviour) target->behaviour->Timer(*target, message.token);
      return;
    }
    case MessageType::Activate:
      // Activation reaches its handler once only; later Activate messages are ignored.
      if (!w.activated) {
        w.activated = true;
        if (w.onActivate) w.onActivate();
      }
      return;
    case MessageType::BoxClosed:
      BoxClosed();
      return;
    case MessageType::Focus: {
      // The program follows: keys then go where the page's caret is.
      NativeControl* target = NativeOfElement(message.element);
      if (Acts(target) && target->behaviour->TakesFocus()) SetFocusTo(target);
      return;
    }
    case MessageType::None: return;
  }
}

}  // namespace

bool DispatchOne() {
  Message message;
  // The return is false once the page has no message left, and ProcessMessages stops there.
  if (!vorkan_dom_next_message(&message)) return false;
  try {
    Deliver(message);
  } catch (...) {
    // Any exception is kept for later. The waiting box below is still offered after the failed
    // message, just as after every delivered one.
    ShowExceptionLater(std::current_exception());
  }
  ShowWaitingBox();
  return true;
}

void PaintPass() {
  // A copy: painting may run a picture's source, which may fail and show a box, but makes
  // and removes no control.
  const std::vector<NativeControl*> controls = Window().controls;
  for (NativeControl* native : controls)
    if (native->behaviour && native->Seen()) native->behaviour->Paint(*native);
}

int StartTimer(const NativeControl& native, int milliseconds) {
  // Tokens count up from 1, so 0 is never issued and can mean "no timer" to a behaviour.
  const int token = Window().nextTimerToken++;
  vorkan_dom_start_timer(native.element, milliseconds, token);
  return token;
}

}  // namespace platform::web
