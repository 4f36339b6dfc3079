// The browser backend's window: the keyboard focus, the tab order, the message loop's dispatch and the paint pass.
#pragma once

#include <functional>
#include <vector>

#include "platform/web/Dom.h"

namespace platform {
struct NativeControl;
}

namespace platform::web {

struct WindowState {
  NativeControl* form = nullptr;
  NativeControl* focus = nullptr;  // none: the window itself has the focus
  std::vector<NativeControl*> tabStops;
  NativeControl* tabScope = nullptr;
  NativeControl* lastPressed = nullptr;  // the control that took the last press
  bool releaseSwallowed = false;         // the release of a held-back double click is held back too
  std::function<void()> onActivate;
  bool activated = false;
  bool quit = false;
  std::vector<NativeControl*> controls;  // every live control, for the paint pass and the messages
  int nextTimerToken = 1;
};

WindowState& Window();

void Register(NativeControl& native);
void Unregister(NativeControl& native);
NativeControl* NativeOfElement(int element);

// The focus goes to the control (or to the window itself, for none); the controls that lose
// and take it are told, and so is the page.
void SetFocusTo(NativeControl* native);

// Tab or Shift+Tab: the next tab stop that can be seen, within the scope while it is shown.
void MoveFocusByTab(bool forward);

// Takes one waiting message and delivers it; an error it throws ends that delivery and is
// shown in a box after it. Returns false when no message was waiting.
bool DispatchOne();

// Draws what the controls have not drawn yet, before the browser paints.
void PaintPass();

// A timer message for the control after the time; returns its token.
int StartTimer(const NativeControl& native, int milliseconds);

// After each delivered message: the next error box, when none is shown.
void ShowWaitingBox();
void BoxClosed();

}  // namespace platform::web
