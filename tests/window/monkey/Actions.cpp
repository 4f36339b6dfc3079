// The monkey's input: what a user does with the mouse and the keyboard, at random, and what each action expects.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Monkey.h"
#include "platform/ProcessMessages.h"

namespace monkey {

namespace {

constexpr int kWheelSteps[] = {-360, -120, -120, -15, 15, 120, 120, 360};

constexpr Qt::Key kSliderKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

const char* KeyName(Qt::Key key) {
  switch (key) {
    case Qt::Key_Left:
      return "Left";
    case Qt::Key_Right:
      return "Right";
    case Qt::Key_Up:
      return "Up";
    case Qt::Key_Down:
      return "Down";
    case Qt::Key_PageUp:
      return "PageUp";
    case Qt::Key_PageDown:
      return "PageDown";
    case Qt::Key_Home:
      return "Home";
    case Qt::Key_End:
      return "End";
    case Qt::Key_Tab:
      return "Tab";
    case Qt::Key_Backtab:
      return "Backtab";
    case Qt::Key_Space:
      return "Space";
    case Qt::Key_Return:
      return "Return";
    case Qt::Key_Enter:
      return "Enter";
    case Qt::Key_Escape:
      return "Escape";
    case Qt::Key_Menu:
      return "Menu";
    case Qt::Key_Delete:
      return "Delete";
    case Qt::Key_Backspace:
      return "Backspace";
    case Qt::Key_F1:
      return "F1";
    case Qt::Key_F4:
      return "F4";
    case Qt::Key_Insert:
      return "Insert";
    default:
      return "key";
  }
}

// Where a key of the sliders' table takes a slider.
int KeyTarget(Qt::Key key, int position, int min, int max) {
  int next = position;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      next = position - 1;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      next = position + 1;
      break;
    case Qt::Key_PageUp:
      next = position - 10;
      break;
    case Qt::Key_PageDown:
      next = position + 10;
      break;
    case Qt::Key_Home:
      next = min;
      break;
    case Qt::Key_End:
      next = max;
      break;
    default:
      break;
  }
  return std::clamp(next, min, max);
}

}  // namespace

// --- Input at the first activation ------------------------------------------------------------

void Monkey::QueueInputAtActivation() {
  current_ = "input queued at the first activation";
  if (Chance(40)) return;
  std::string what;
  for (int k = Between(1, 6); k > 0; --k) {
    const int kind = Below(20);
    QWidget* target = kind < 8    ? static_cast<QWidget*>(w_.Button8)
                      : kind < 13 ? static_cast<QWidget*>(w_.CheckBox1)
                      : kind < 16 ? static_cast<QWidget*>(w_.CheckBox2)
                      : kind < 18 ? Pick(pressables_)
                                  : nullptr;
    if (!target) {
      static const Qt::Key kKeys[] = {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Right, Qt::Key_PageDown};
      const Qt::Key key = Pick(kKeys);
      PostKey(key);
      what += Format(" %s", KeyName(key));
      continue;
    }
    const QPoint at = InWindow(target, RandomPointIn(target->rect().adjusted(2, 2, -2, -2)));
    if (InEnde(at)) continue;
    PostClick(at);
    what += Format(" click(%s %d,%d)", Name(target).c_str(), at.x(), at.y());
  }
  Log("queued" + what);
}

// --- Input ------------------------------------------------------------------------------------------

// Through the window, as a pointer would: the control on top at that point takes it.
void Monkey::Click(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(Window(), button, modifiers, Clamped(at));
}

// A press and a release with the given time stamp, straight from the window system: the second
// of two at one point and one time is the second click of a double click.
void Monkey::HalfOfADoubleClick(QPoint at, int timestamp) {
  const QPointF local(Clamped(at));
  const QPointF global = Window()->mapToGlobal(local);
  qt_handleMouseEvent(Window(), local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                      timestamp);
  qt_handleMouseEvent(Window(), local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                      Qt::NoModifier, timestamp);
  QCoreApplication::processEvents();
}

// To the window, which gives it to the control with the focus.
void Monkey::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(Window(), key, modifiers); }

// The event is made when the queue delivers it, as a window system does: a mouse event made
// ahead shares its device's point with every later one, and the next mouse event made moves
// its scene position, by which the window finds the control it goes to.
void Monkey::PostMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  at = Clamped(at);
  QPointer<QWindow> window = Window();
  QMetaObject::invokeMethod(
      qApp,
      [window, type, at, button, buttons] {
        if (!window) return;
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
      },
      Qt::QueuedConnection);
}

// Queued input: it waits until someone lets pending messages be processed, and then reaches
// whatever lies at that point, or has the focus, at that moment.
void Monkey::PostClick(QPoint at) {
  PostMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  PostMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void Monkey::PostKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QCoreApplication::postEvent(Window(), new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  QCoreApplication::postEvent(Window(), new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Pop-up menus (the sliders' and the edit boxes' context menus) get an answer: Escape, or an
// entry picked with the arrow keys and Return.
void Monkey::AnswerPopup(bool random) {
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) return;
  if (!random || Chance(30)) {
    Log(Format("answer %s: Escape", popup->metaObject()->className()));
    QTest::keyClick(popup, Qt::Key_Escape);
    return;
  }
  const int down = Between(1, 9);
  Log(Format("answer %s: Down x%d, Return", popup->metaObject()->className(), down));
  for (int k = 0; k < down; ++k) QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
}

// --- The actions ------------------------------------------------------------------------------------

// Info, zum Programm, Tipp and Tipp schließen come up as often as all the others together;
// mostly a control that can be seen, sometimes the place where a covered one lies.
void Monkey::ClickControl() {
  std::vector<QWidget*> candidates;
  const bool visibleOnly = Chance(85);
  for (QWidget* w : pressables_)
    if (!visibleOnly || Uncovered(w)) candidates.push_back(w);
  const std::vector<QWidget*> panelButtons = {w_.Button2, w_.Button8, w_.Button9, w_.Button10};
  std::vector<QWidget*> panelCandidates;
  for (QWidget* w : panelButtons)
    if (std::find(candidates.begin(), candidates.end(), w) != candidates.end()) panelCandidates.push_back(w);
  if (candidates.empty()) candidates = pressables_;
  QWidget* target = (!panelCandidates.empty() && Chance(40)) ? Pick(panelCandidates) : Pick(candidates);
  // A check box takes the click anywhere in its box, caption or not.
  const QPoint at = InWindow(target, RandomPointIn(target->rect()));
  if (InEnde(at)) return;
  const Snapshot before = Take();
  QWidget* top = TopmostAt(at);
  Log(Format("click %s at %d,%d (on top: %s)", Name(target).c_str(), at.x(), at.y(), Name(top).c_str()));
  Click(at);
  Settle();
  ExpectClickAt(at, top, before);
}

void Monkey::ClickSliderPart() {
  ScrollBarWidget* bar = Pick(sliders_);
  static const QStyle::SubControl kParts[] = {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                              QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage,
                                              QStyle::SC_ScrollBarSlider};
  const QStyle::SubControl part = Pick(kParts);
  const QRect rect = SliderPart(bar, part);
  if (rect.isEmpty()) return;  // no trough on this side: the thumb stands at the end
  const QPoint at = InWindow(bar, RandomPointIn(rect));
  const Snapshot before = Take();
  QWidget* top = TopmostAt(at);
  const bool shifted = Chance(8);
  Log(Format("click %s part %d at %d,%d%s (on top: %s)", Name(bar).c_str(), static_cast<int>(part), at.x(), at.y(),
             shifted ? " with Shift" : "", Name(top).c_str()));
  Click(at, Qt::LeftButton, shifted ? Qt::ShiftModifier : Qt::NoModifier);
  Settle();
  ExpectClickAt(at, top, before);
}

// Press on the thumb, move it about (now and then far off the slider, or off its ends), release.
void Monkey::DragThumb() {
  ScrollBarWidget* bar = Pick(sliders_);
  const QRect thumb = SliderPart(bar, QStyle::SC_ScrollBarSlider);
  if (thumb.isEmpty()) return;
  QPoint at = InWindow(bar, RandomPointIn(thumb));
  const int moves = Between(1, 8);
  Log(Format("drag %s from %d,%d in %d moves (on top: %s)", Name(bar).c_str(), at.x(), at.y(), moves,
             Name(TopmostAt(at)).c_str()));
  QTest::mousePress(Window(), Qt::LeftButton, {}, Clamped(at));
  for (int k = 0; k < moves; ++k) {
    at += QPoint(Between(-120, 120), Chance(15) ? Between(-80, 80) : Between(-3, 3));
    at = Clamped(at);
    QTest::mouseMove(Window(), at);
  }
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, Clamped(at));
}

// One key of the sliders' table, to whatever has the focus.
void Monkey::SliderKey() {
  const Qt::Key key = Pick(kSliderKeys);
  QWidget* focus = QApplication::focusWidget();
  const Snapshot before = Take();
  Log(Format("key %s (focus %s)", KeyName(key), Name(focus).c_str()));
  Key(key);
  Settle();
  if (ScrollBarWidget* bar = SliderOf(focus)) {
    ExpectSlider(bar, KeyTarget(key, before.positions[SliderIndex(bar)], bar->Min(), bar->Max()), before);
    if (QApplication::focusWidget() != bar) Fail("a slider key took the focus away from the slider");
  } else {
    ExpectSlider(nullptr, 0, before);
  }
  ExpectNoClicks(before);
}

// Tab or Backtab until a chosen slider has the focus, as far as the tab order lets it.
void Monkey::TabToSlider() {
  ScrollBarWidget* bar = Pick(sliders_);
  const Qt::Key key = Chance(50) ? Qt::Key_Tab : Qt::Key_Backtab;
  const Snapshot before = Take();
  int presses = 0;
  while (QApplication::focusWidget() != bar && presses < 24) {
    Key(key);
    ++presses;
  }
  Log(Format("%s x%d towards %s: focus %s", KeyName(key), presses, Name(bar).c_str(),
             Name(QApplication::focusWidget()).c_str()));
  Settle();
  ExpectSlider(nullptr, 0, before);
  ExpectNoClicks(before);
}

void Monkey::TabMoves() {
  const int count = Between(1, 3);
  for (int k = 0; k < count; ++k) {
    const int kind = Below(3);
    Log(Format("%s (focus %s)",
               kind == 0   ? "Tab"
               : kind == 1 ? "Backtab"
                           : "Shift+Tab",
               Name(QApplication::focusWidget()).c_str()));
    if (kind == 0)
      Key(Qt::Key_Tab);
    else if (kind == 1)
      Key(Qt::Key_Backtab);
    else
      Key(Qt::Key_Tab, Qt::ShiftModifier);
  }
}

// Space, Return or the keypad's Enter on whatever has the focus.
void Monkey::PressFocused() {
  static const Qt::Key kKeys[] = {Qt::Key_Space, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
  const Qt::Key key = Pick(kKeys);
  QWidget* focus = QApplication::focusWidget();
  if (focus == w_.Button3) {
    Log("Tab (the focus is on Ende)");
    Key(Qt::Key_Tab);
    return;
  }
  const Snapshot before = Take();
  Log(Format("key %s on %s", KeyName(key), Name(focus).c_str()));
  Key(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  Settle();
  const bool isButton = std::find(pressables_.begin(), pressables_.end(), focus) != pressables_.end();
  const bool isCheckBox = qobject_cast<QCheckBox*>(focus) != nullptr;
  if (isButton && (!isCheckBox || key == Qt::Key_Space))
    ExpectButtonPressed(focus, true, before, KeyName(key));
  else
    ExpectButtonPressed(nullptr, false, before, KeyName(key));
}

void Monkey::ClickAnywhere() {
  const QPoint at = RandomPointIn(QRect(InWindow(w_.Panel5, {0, 0}), QSize(1017, 697)));
  if (InEnde(at)) return;
  const Snapshot before = Take();
  QWidget* top = TopmostAt(at);
  Log(Format("click at %d,%d (on top: %s)", at.x(), at.y(), Name(top).c_str()));
  Click(at);
  Settle();
  ExpectClickAt(at, top, before);
}

// A double click, as the window system reports it: two clicks at one point within the
// double-click time. The first acts as a single click on what lies on top there. The second acts
// only on the same control, if it still lies on top (a button fires again, a check box toggles
// back, a slider steps again from where the first click left it); a control that the first click
// uncovered ("Ende" under "Tipp schließen", the periastron slider under "zum Programm") ignores
// it. A double click on a visible "Ende" would end the run and is left out.
void Monkey::DoubleClick() {
  std::vector<QWidget*> targets(pressables_.begin(), pressables_.end());
  targets.insert(targets.end(), sliders_.begin(), sliders_.end());
  QWidget* target = Pick(targets);
  // The buttons that hide their own panel, and so uncover what lies beneath, come up as often
  // as all the others together.
  if (Chance(50) && w_.Panel5->isVisible())
    target = w_.Button8;
  else if (Chance(50) && w_.Panel6->isVisible())
    target = w_.Button10;
  QRect area = target->rect().adjusted(2, 2, -2, -2);
  if (auto* bar = SliderOf(target)) {
    static const QStyle::SubControl kParts[] = {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                                QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage,
                                                QStyle::SC_ScrollBarSlider};
    const QRect part = SliderPart(bar, Pick(kParts));
    if (!part.isEmpty()) area = part;
  }
  const QPoint at = InWindow(target, RandomPointIn(area));
  QWidget* first = TopmostAt(at);
  if (first == w_.Button3) return;
  const Snapshot before = Take();
  // Both clicks carry one time stamp, well after the last input, so that the window system
  // takes them for one double click and no other input for part of it.
  const int timestamp = QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
  Log(Format("double click %s at %d,%d (on top: %s)", Name(target).c_str(), at.x(), at.y(), Name(first).c_str()));
  HalfOfADoubleClick(at, timestamp);
  Settle();
  ExpectClickAt(at, first, before);
  const Snapshot between = Take();
  QWidget* second = TopmostAt(at);
  Log(Format("  its second click (on top: %s)", Name(second).c_str()));
  secondClick_ = true;
  HalfOfADoubleClick(at, timestamp);
  secondClick_ = false;
  QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
  Settle();
  if (second == first) {
    ExpectClickAt(at, second, between);
  } else {
    ExpectSlider(nullptr, 0, between);
    ExpectNoClicks(between);
  }
}

// The right button opens the context menus of the sliders and edit boxes, whose choices are
// the user's own; the middle button does nothing at all, and Shift with the left one clicks as
// the left one alone does.
void Monkey::OtherMouse() {
  std::vector<QWidget*> targets(sliders_.begin(), sliders_.end());
  for (QWidget* w : {static_cast<QWidget*>(w_.Edit1), static_cast<QWidget*>(w_.Edit3),
                     static_cast<QWidget*>(w_.Edit5), static_cast<QWidget*>(w_.PaintBox1)})
    targets.push_back(w);
  targets.insert(targets.end(), pressables_.begin(), pressables_.end());
  QWidget* target = Pick(targets);
  QPoint at = RandomPointIn(target);
  if (target == w_.PaintBox1) at = RandomPointIn(w_.Panel3);
  if (InEnde(at)) return;
  if (Chance(25)) {
    // The wheel: the sliders leave it to the client area, which has nothing to scroll.
    const Snapshot before = Take();
    const QPoint delta(Chance(20) ? Between(-240, 240) : 0, Pick(kWheelSteps));
    const Qt::KeyboardModifiers modifiers = Chance(20)   ? Qt::ShiftModifier
                                            : Chance(20) ? Qt::ControlModifier
                                                         : Qt::NoModifier;
    Log(Format("wheel %d,%d at %d,%d (on top: %s)", delta.x(), delta.y(), at.x(), at.y(), Name(TopmostAt(at)).c_str()));
    QWheelEvent wheel(QPointF(at), QPointF(Window()->mapToGlobal(at)), QPoint(), delta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Window(), &wheel);
    Settle();
    ExpectSlider(nullptr, 0, before);
    ExpectNoClicks(before);
    return;
  }
  static const Qt::MouseButton kButtons[] = {Qt::RightButton, Qt::RightButton, Qt::MiddleButton, Qt::LeftButton};
  const Qt::MouseButton button = Pick(kButtons);
  const Qt::KeyboardModifiers modifiers = button == Qt::LeftButton ? Qt::ShiftModifier : Qt::NoModifier;
  Log(Format("%s click %s at %d,%d (on top: %s)",
             button == Qt::RightButton    ? "right"
             : button == Qt::MiddleButton ? "middle"
                                          : "shift",
             Name(target).c_str(), at.x(), at.y(), Name(TopmostAt(at)).c_str()));
  const Snapshot before = Take();
  QWidget* top = TopmostAt(at);
  Click(at, button, modifiers);
  if (button == Qt::RightButton) return;
  Settle();
  if (button == Qt::LeftButton) {
    ExpectClickAt(at, top, before);
  } else {
    ExpectSlider(nullptr, 0, before);
    ExpectNoClicks(before);
  }
}

void Monkey::OtherKeys() {
  struct Chord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
  };
  static const Chord kChords[] = {
      {Qt::Key_Escape, Qt::NoModifier, "Escape"},
      {Qt::Key_A, Qt::NoModifier, "a"},
      {Qt::Key_5, Qt::NoModifier, "5"},
      {Qt::Key_Minus, Qt::NoModifier, "-"},
      {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
      {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
      {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
      {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
      {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
      {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
      {Qt::Key_Delete, Qt::NoModifier, "Delete"},
      {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
      {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
      {Qt::Key_F1, Qt::NoModifier, "F1"},
      {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
      {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
      {Qt::Key_Menu, Qt::NoModifier, "Menu"},
      {Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"},
      {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
      {Qt::Key_Left, Qt::ControlModifier, "Ctrl+Left"},
      {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
      {Qt::Key_Space, Qt::AltModifier, "Alt+Space"},
  };
  const Chord& chord = Pick(kChords);
  if (QApplication::focusWidget() == w_.Button3 && chord.key == Qt::Key_Space) return;
  Log(Format("key %s (focus %s)", chord.name, Name(QApplication::focusWidget()).c_str()));
  Key(chord.key, chord.modifiers);
}

// The nested case: input waits in the queue while a check box or "zum Programm" is clicked,
// and runs, handlers and all, inside that handler's processing of pending messages.
void Monkey::QueuedThenProcessingClick() {
  std::vector<QWidget*> triggers;
  if (w_.Panel5->isVisible()) {
    triggers.push_back(w_.Button8);
  } else {
    for (QWidget* box : {static_cast<QWidget*>(w_.CheckBox1), static_cast<QWidget*>(w_.CheckBox2)})
      if (Uncovered(box)) triggers.push_back(box);
  }
  // Behind the tip the check boxes are reached with the keyboard, or not at all.
  QWidget* focus = QApplication::focusWidget();
  const bool focusOnTrigger =
      focus == w_.CheckBox1 || focus == w_.CheckBox2 || (focus == w_.Button8 && w_.Panel5->isVisible());
  const int queued = Between(1, 6);
  std::string what;
  for (int k = 0; k < queued; ++k) {
    const int kind = Below(10);
    if (kind < 4) {
      QWidget* target = Chance(70) ? Pick(pressables_) : static_cast<QWidget*>(Pick(sliders_));
      QPoint at = RandomPointIn(target);
      if (auto* bar = SliderOf(target)) {
        static const QStyle::SubControl kParts[] = {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                                    QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage};
        const QRect part = SliderPart(bar, Pick(kParts));
        if (!part.isEmpty()) at = InWindow(bar, RandomPointIn(part));
      }
      if (InEnde(at)) continue;
      PostClick(at);
      what += Format(" click(%s %d,%d)", Name(target).c_str(), at.x(), at.y());
    } else if (kind < 7) {
      const Qt::Key key = Pick(kSliderKeys);
      PostKey(key);
      what += Format(" %s", KeyName(key));
    } else if (kind < 8) {
      const Qt::Key key = Chance(50) ? Qt::Key_Tab : Qt::Key_Backtab;
      PostKey(key);
      what += Format(" %s", KeyName(key));
    } else if (kind < 9) {
      if (Chance(15)) {
        // A context menu that opens, and runs its own loop, inside the handler's processing.
        ScrollBarWidget* bar = Pick(sliders_);
        const QPoint at = RandomPointIn(bar);
        PostMouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        PostMouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        what += Format(" right-click(%s)", Name(bar).c_str());
      } else {
        PostKey(Qt::Key_Space, Qt::NoModifier);
        what += " Space";
      }
    } else {
      // A thumb dragged in the queue.
      ScrollBarWidget* bar = Pick(sliders_);
      const QRect thumb = SliderPart(bar, QStyle::SC_ScrollBarSlider);
      if (thumb.isEmpty()) continue;
      QPoint at = InWindow(bar, thumb.center());
      PostMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      for (int m = Between(1, 3); m > 0; --m) {
        at += QPoint(Between(-60, 60), 0);
        PostMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      }
      PostMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      what += Format(" drag(%s)", Name(bar).c_str());
    }
  }
  if (!triggers.empty() && (!focusOnTrigger || Chance(60))) {
    QWidget* trigger = Pick(triggers);
    const QPoint at = InWindow(trigger, RandomPointIn(trigger->rect().adjusted(2, 2, -2, -2)));
    Log(Format("queued%s; click %s at %d,%d", what.c_str(), Name(trigger).c_str(), at.x(), at.y()));
    Click(at);
  } else if (focusOnTrigger) {
    Log(Format("queued%s; Space on %s", what.c_str(), Name(focus).c_str()));
    Key(Qt::Key_Space);
  } else {
    // Nothing that processes messages can be reached: the queue runs after a plain click.
    Log(Format("queued%s; click Button10 Tipp schliessen", what.c_str()));
    Click(InWindow(w_.Button10, w_.Button10->rect().center()));
  }
}

// A key held down: the system repeats the press, then releases once. On a button or check box
// an arrow key moves the focus on, so the presses may end on a slider: each is judged by the
// focus it meets.
void Monkey::HoldKey() {
  const Qt::Key key = Pick(kSliderKeys);
  const int repeats = Between(2, 12);
  const Snapshot before = Take();
  Log(Format("hold %s for %d presses (focus %s)", KeyName(key), repeats, Name(QApplication::focusWidget()).c_str()));
  std::array<int, model::kSliderCount> expected = before.positions;
  for (int k = 0; k < repeats; ++k) {
    if (const int index = SliderIndex(QApplication::focusWidget()); index >= 0)
      expected[index] = KeyTarget(key, expected[index], sliders_[index]->Min(), sliders_[index]->Max());
    QTest::keyPress(Window(), key);
  }
  QTest::keyRelease(Window(), key);
  Settle();
  ++predictions_;
  for (std::size_t k = 0; k < sliders_.size(); ++k)
    if (sliders_[k]->Position() != expected[k])
      Fail(Format("%s stands at %d, expected %d (it stood at %d)", Name(sliders_[k]).c_str(), sliders_[k]->Position(),
                  expected[k], before.positions[k]));
  ExpectNoClicks(before);
}

// The mouse held on an arrow button: the slider repeats the step until the button is let go.
// It is let go after a chosen number of steps, so that the outcome does not depend on timing.
void Monkey::HoldArrow() {
  ScrollBarWidget* bar = Pick(sliders_);
  const bool add = Chance(50);
  const QRect arrow = SliderPart(bar, add ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
  const QPoint at = InWindow(bar, arrow.center());
  if (TopmostAt(at) != bar) return;
  const int index = SliderIndex(bar);
  const Snapshot before = Take();
  const int steps = Between(1, 4);
  const int end = add ? bar->Max() : bar->Min();
  Log(Format("hold %s %s arrow for %d steps", Name(bar).c_str(), add ? "right" : "left", steps));
  QTest::mousePress(Window(), Qt::LeftButton, {}, at);
  QElapsedTimer held;
  held.start();
  // One pass of the event loop runs the repeat timer at most once.
  while (std::abs(seen_[index] - before.positions[index]) < steps && seen_[index] != end && held.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const int reached = seen_[index];
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
  Settle();
  const int expected = std::clamp(before.positions[index] + (add ? steps : -steps), bar->Min(), bar->Max());
  if (reached == expected)
    ExpectSlider(bar, expected, before);
  else
    Log(Format("the arrow repeated only to %d within 5 s", reached));
}

// The mouse held in a trough a few pages from the thumb: the slider pages by exactly ten until
// the thumb reaches the pointer (or the end of the range), then stops, without the jump to the
// value under the pointer that the platform's own scroll bar makes.
void Monkey::HoldTrough() {
  ScrollBarWidget* bar = Pick(sliders_);
  const bool add = Chance(50);
  const QRect page = SliderPart(bar, add ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
  if (page.isEmpty()) return;
  const QRect thumb = SliderPart(bar, QStyle::SC_ScrollBarSlider);
  const QRect groove = SliderPart(bar, QStyle::SC_ScrollBarGroove);
  const double pixelsPerPage = (groove.width() - thumb.width()) * 10.0 / (bar->Max() - bar->Min());
  const int reach = std::max(1, static_cast<int>(std::lround(Between(1, 5) * pixelsPerPage)));
  const QPoint local(add ? std::min(page.right(), thumb.right() + reach) : std::max(page.left(), thumb.left() - reach),
                     thumb.center().y());
  const QPoint at = InWindow(bar, local);
  if (TopmostAt(at) != bar) return;
  const int index = SliderIndex(bar);
  const Snapshot before = Take();
  Log(Format("hold %s trough %s of the thumb at %d,%d", Name(bar).c_str(), add ? "right" : "left", at.x(), at.y()));
  std::vector<std::pair<int, int>> trace;
  changeTrace_ = &trace;
  QTest::mousePress(Window(), Qt::LeftButton, {}, at);
  // The repeat starts after half a second and steps every 50 ms; held until it has been quiet
  // for a while after that.
  QElapsedTimer held, quiet;
  held.start();
  quiet.start();
  std::size_t seenChanges = 0;
  while (held.elapsed() < 6000 && (held.elapsed() < 600 || quiet.elapsed() < 300)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (trace.size() != seenChanges) seenChanges = trace.size(), quiet.restart();
  }
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
  Settle();
  changeTrace_ = nullptr;
  ++predictions_;
  int previous = before.positions[index];
  for (const auto& [k, position] : trace) {
    if (k != index) Fail(Format("%s moved while %s was held", Name(sliders_[k]).c_str(), Name(bar).c_str()));
    const int expected = std::clamp(previous + (add ? 10 : -10), bar->Min(), bar->Max());
    if (position != expected)
      Fail(Format("%s went from %d to %d while held in its trough, not by a page of 10", Name(bar).c_str(), previous,
                  position));
    previous = position;
  }
  if (trace.empty()) Fail(Format("%s did not move while held in its trough", Name(bar).c_str()));
  const int end = add ? bar->Max() : bar->Min();
  if (previous != end && !SliderPart(bar, QStyle::SC_ScrollBarSlider, previous).contains(local))
    Fail(Format("%s stopped at %d, before its thumb reached the pointer", Name(bar).c_str(), previous));
  if (held.elapsed() >= 6000) Fail(Format("%s was still paging after 6 s", Name(bar).c_str()));
  ExpectNoClicks(before);
}

// A button or check box pressed, then keys or Tab while it is held, then the release, here or elsewhere.
void Monkey::PressAcrossInput() {
  QWidget* target = Pick(pressables_);
  QPoint at = RandomPointIn(target);
  if (InEnde(at)) return;
  Log(Format("press %s at %d,%d (on top: %s)", Name(target).c_str(), at.x(), at.y(), Name(TopmostAt(at)).c_str()));
  QTest::mousePress(Window(), Qt::LeftButton, {}, Clamped(at));
  for (int k = Between(1, 3); k > 0; --k) {
    const int kind = Below(3);
    const Qt::Key key = kind == 0 ? Qt::Key_Tab : kind == 1 ? Pick(kSliderKeys) : Qt::Key_Space;
    if (key == Qt::Key_Space && QApplication::focusWidget() == w_.Button3) continue;
    Log(Format("  while held: %s (focus %s)", KeyName(key), Name(QApplication::focusWidget()).c_str()));
    Key(key);
  }
  if (Chance(40)) {
    at = RandomPointIn(Pick(pressables_));
    if (InEnde(at)) at = InWindow(w_.Panel1, {5, 5});
  }
  Log(Format("  release at %d,%d (on top: %s)", at.x(), at.y(), Name(TopmostAt(at)).c_str()));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, Clamped(at));
}

// Another program takes the focus and gives it back, or the window is minimized and restored.
// Neither composes anything nor moves the focus inside the window.
void Monkey::SwitchActivation() {
  const Snapshot before = Take();
  if (Chance(50)) {
    Log("another window takes the focus, then this one again");
    other_.show();
    QApplication::setActiveWindow(&other_);
    if (!QTest::qWaitForWindowActive(&other_)) Fail("the other window did not become active");
    other_.hide();
  } else {
    Log("minimize and restore");
    w_.Form1->showMinimized();
    platform::ProcessMessages();
    w_.Form1->showMaximized();
  }
  QApplication::setActiveWindow(w_.Form1);
  if (!QTest::qWaitForWindowActive(w_.Form1)) Fail("the window did not become active again");
  Settle();
  if (compositions_ != before.compositions) Fail("an activation composed the chart");
  if (w_.Form1->focusWidget() != before.focus && !(before.focus == nullptr && w_.Form1->focusWidget() == w_.Form1))
    Fail(Format("the focus moved from %s to %s across the activation", Name(before.focus).c_str(),
                Name(w_.Form1->focusWidget()).c_str()));
  ExpectSlider(nullptr, 0, before);
  ExpectNoClicks(before);
}

}  // namespace monkey
