// The monkey's run: its set-up over the window's widgets and handlers, the steps, the end and the failure report.
#include "Monkey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyleOptionSlider>
#include <QTest>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "platform/ProcessMessages.h"

namespace monkey {

// Formats printf-style into a fixed 512-byte buffer; vsnprintf cuts a longer result short and
// still ends it with a terminator, so an overlong failure message is truncated rather than written
// past the buffer.
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

namespace {

// Peak resident memory of this process in kB, as the kernel reports it.
long PeakMemoryKb() {
  // Reads the Linux per-process status file; if it cannot be opened, the loop reads nothing and
  // the function returns -1.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The offscreen platform says what it cannot do (raise a window, grab the keyboard for a menu,
// pass size hints on); those notices are counted, not printed. Every other message of Qt is
// printed with the action it came from, and counted.
std::string* messageContext = nullptr;
// Both counters are only reported by Finish; neither one fails the run.
long platformNotices = 0;
long otherMessages = 0;

// Between Start and Finish, messageContext points at the monkey's current action name, so each
// printed message names the action it came from; outside that span it prints "start".
void FilterQtMessages(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) {
    ++platformNotices;
    return;
  }
  // Every type other than debug, info and warning, critical and fatal alike, is printed as
  // "error".
  ++otherMessages;
  std::fprintf(stderr, "window_monkey: Qt %s at %s: %s\n",
               type == QtDebugMsg     ? "debug"
               : type == QtInfoMsg    ? "info"
               : type == QtWarningMsg ? "warning"
                                      : "error",
               messageContext ? messageContext->c_str() : "start", qPrintable(text));
}

}  // namespace

// Replaces Qt's handler for the whole process, so it must be installed before the messages that
// should be filtered and counted.
void InstallQtMessageFilter() { qInstallMessageHandler(FilterQtMessages); }

// Holds the widget behind each of the form's controls, looked up once through WidgetOf, so the
// checks can compare widget pointers directly.
FormWidgets::FormWidgets(const TForm1& form)
    : Form1(WidgetOf(&form)),
      Panel1(WidgetOf(form.Panel1)),
      ScrollBar1(WidgetOf(form.ScrollBar1)),
      Edit1(WidgetOf(form.Edit1)),
      ScrollBar2(WidgetOf(form.ScrollBar2)),
      Edit2(WidgetOf(form.Edit2)),
      ScrollBar3(WidgetOf(form.ScrollBar3)),
      Edit3(WidgetOf(form.Edit3)),
      Label1(WidgetOf(form.Label1)),
      Label2(WidgetOf(form.Label2)),
      Label3(WidgetOf(form.Label3)),
      Button4(WidgetOf(form.Button4)),
      Panel2(WidgetOf(form.Panel2)),
      Panel3(WidgetOf(form.Panel3)),
      Image1(WidgetOf(form.Image1)),
      PaintBox1(WidgetOf(form.PaintBox1)),
      Button3(WidgetOf(form.Button3)),
      Button2(WidgetOf(form.Button2)),
      Image2(WidgetOf(form.Image2)),
      Button1(WidgetOf(form.Button1)),
      CheckBox1(WidgetOf(form.CheckBox1)),
      CheckBox2(WidgetOf(form.CheckBox2)),
      Panel4(WidgetOf(form.Panel4)),
      Label5(WidgetOf(form.Label5)),
      ScrollBar5(WidgetOf(form.ScrollBar5)),
      Edit5(WidgetOf(form.Edit5)),
      Button6(WidgetOf(form.Button6)),
      Button7(WidgetOf(form.Button7)),
      ScrollBar4(WidgetOf(form.ScrollBar4)),
      Label4(WidgetOf(form.Label4)),
      Button5(WidgetOf(form.Button5)),
      Edit4(WidgetOf(form.Edit4)),
      Label6(WidgetOf(form.Label6)),
      Label7(WidgetOf(form.Label7)),
      Label8(WidgetOf(form.Label8)),
      Label9(WidgetOf(form.Label9)),
      Panel5(WidgetOf(form.Panel5)),
      Button8(WidgetOf(form.Button8)),
      Image3(WidgetOf(form.Image3)),
      Button9(WidgetOf(form.Button9)),
      Panel6(WidgetOf(form.Panel6)),
      Image4(WidgetOf(form.Image4)),
      Button10(WidgetOf(form.Button10)) {}

// "Ende" is no part of the random input: while armed, this swallows the mouse buttons and the
// keys that would press it, so that no random sequence ends the run early. Tab still leaves it.
// The second click of a double click begun elsewhere goes through: it must never reach "Ende".
class EndeGuard : public QObject {
 public:
  // Holds a reference to the monkey, reading endeArmed_ and secondClick_ and counting into
  // endeBlocked_, so the monkey must outlive this guard; the guard is parented to Button3.
  EndeGuard(Monkey& monkey, QObject* parent) : QObject(parent), monkey_(monkey) {}

 protected:
  // Returning true swallows the event before Button3 sees it, and each swallowed event is counted
  // for the final report; once End disarms the guard, every event passes.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (!monkey_.endeArmed_) return false;
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
        // Only the release and double-click of a second click pass; a press is swallowed even
        // then, and the Button3 wrapper fails the run if such a click fires it.
        if (monkey_.secondClick_) return false;
        ++monkey_.endeBlocked_;
        return true;
      case QEvent::MouseButtonPress:
        ++monkey_.endeBlocked_;
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // Only Space, Return, Enter and Select are held back; every other key passes, Tab
        // included, so the focus can still move off "Ende".
        switch (static_cast<QKeyEvent*>(event)->key()) {
          case Qt::Key_Space:
          case Qt::Key_Return:
          case Qt::Key_Enter:
          case Qt::Key_Select:
            ++monkey_.endeBlocked_;
            return true;
          default:
            return false;
        }
      default:
        return false;
    }
  }

 private:
  Monkey& monkey_;
};

// Every pop-up menu that opens, wherever its loop runs (a context menu may open inside a check
// box's processing of pending messages), gets an answer as the next thing its loop does.
class PopupWatcher : public QObject {
 public:
  PopupWatcher(std::function<void()> answer, QObject* parent) : QObject(parent), answer_(std::move(answer)) {}

 protected:
  // Watches every object of the application; on the Show of a Qt::Popup window it queues answer_
  // with a zero timer, so the answer runs as the next event of whichever loop is running, a menu's
  // own loop included. The event itself is never consumed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
      QTimer::singleShot(0, this, answer_);
    return false;
  }

 private:
  std::function<void()> answer_;
};

// Wraps the form's handlers so the monkey counts and checks each event before the original runs.
// The order of sliders_ is the slider index k shared by Snapshot positions, seen_ and
// model::kSliderRanges.
Monkey::Monkey(TForm1& form, const Options& options)
    : form_(form), w_(form), options_(options), random_(options.seed) {
  sliders_ = {w_.ScrollBar1, w_.ScrollBar2, w_.ScrollBar3, w_.ScrollBar4, w_.ScrollBar5};
  pressables_ = {w_.Button1, w_.Button2, w_.Button4,  w_.Button5,   w_.Button6,  w_.Button7,
                 w_.Button8, w_.Button9, w_.Button10, w_.CheckBox1, w_.CheckBox2};

  // clang-format off
  const std::pair<const QObject*, const char*> names[] = {
      {w_.Panel1, "Panel1"},         {w_.ScrollBar1, "ScrollBar1"},    {w_.Edit1, "Edit1"},
      {w_.ScrollBar2, "ScrollBar2"}, {w_.Edit2, "Edit2"},              {w_.ScrollBar3, "ScrollBar3"},
      {w_.Edit3, "Edit3"},           {w_.Label1, "Label1"},            {w_.Label2, "Label2"},
      {w_.Label3, "Label3"},         {w_.Button4, "Button4 Null"},     {w_.Panel2, "Panel2"},
      {w_.Panel3, "Panel3"},         {w_.Image1, "Image1"},            {w_.PaintBox1, "PaintBox1"},
      {w_.Button3, "Button3 Ende"},  {w_.Button2, "Button2 Info"},     {w_.Image2, "Image2"},
      {w_.Button1, "Button1 Vorkan"}, {w_.CheckBox1, "CheckBox1 Modell"}, {w_.CheckBox2, "CheckBox2 Vorkan"},
      {w_.Panel4, "Panel4"},         {w_.Label5, "Label5"},            {w_.ScrollBar5, "ScrollBar5"},
      {w_.Edit5, "Edit5"},           {w_.Button6, "Button6 Vorkan"},   {w_.Button7, "Button7 Null"},
      {w_.ScrollBar4, "ScrollBar4"}, {w_.Label4, "Label4"},            {w_.Button5, "Button5 Null"},
      {w_.Edit4, "Edit4"},           {w_.Label6, "Label6"},            {w_.Label7, "Label7"},
      {w_.Label8, "Label8"},         {w_.Label9, "Label9"},            {w_.Panel5, "Panel5"},
      {w_.Button8, "Button8 zum Programm"}, {w_.Image3, "Image3"},     {w_.Button9, "Button9 Tipp"},
      {w_.Panel6, "Panel6"},         {w_.Image4, "Image4"},            {w_.Button10, "Button10 Tipp schliessen"},
      {w_.Form1, "Form1"}};
  // clang-format on
  for (const auto& [object, name] : names) names_[object] = name;
  // Gives every pressable a key in clicks_; ExpectClicks reads before.clicks.at(w), which throws
  // std::out_of_range on a missing key.
  for (QWidget* w : pressables_) clicks_[w] = 0;
  // "Ende" is counted as well, though it is no pressable, so Finish can check that it ran exactly
  // once or not at all.
  clicks_[w_.Button3] = 0;

  // Every event of the window is watched on its way to the handler, without changing what it does.
  for (std::size_t k = 0; k < sliders_.size(); ++k) {
    ScrollBarWidget* bar = sliders_[k];
    seen_[k] = bar->Position();
    // The original handler is copied before it is replaced and is called last, so the form behaves
    // as before.
    auto handler = bar->OnChange;
    bar->OnChange = [this, bar, k, handler] {
      // A change event must report a new position; seen_[k] keeps the last reported one, and
      // CheckSettled fails if a slider stands anywhere else without an event.
      if (bar->Position() == seen_[k])
        Fail(Format("%s raised its change event without a change (position %d)", Name(bar).c_str(), seen_[k]));
      seen_[k] = bar->Position();
      if (changeTrace_) changeTrace_->emplace_back(static_cast<int>(k), bar->Position());
      ++changes_;
      // processing_ counts handlers that are currently processing pending messages; any handler
      // that starts while it is above zero has run nested and is counted.
      if (processing_ > 0) ++nestedRuns_;
      handler();
    };
  }
  // The panel a button shows or hides is its first step, so the expectation is set as the
  // handler starts: a handler that runs inside it (while messages are processed) comes later.
  auto watchButton = [this](ButtonWidget* button, std::function<void()> effect) {
    auto handler = button->OnClick;
    // Among the buttons, only Button8's handler is counted as processing messages; the check boxes
    // are always counted that way below.
    const bool processes = button == w_.Button8;
    button->OnClick = [this, button, handler, effect, processes] {
      ++clicks_[button];
      if (processing_ > 0) ++nestedRuns_;
      if (effect) effect();
      // The bool adds 1 for Button8 and 0 for any other button, and the same amount is taken off
      // after the handler, so processing_ returns to its earlier value.
      processing_ += processes;
      handler();
      processing_ -= processes;
    };
  };
  watchButton(w_.Button1, nullptr);
  watchButton(w_.Button2, [this] { expectIntro_ = true; });
  watchButton(w_.Button3, [this] {
    if (secondClick_) Fail("the second click of a double click reached \"Ende\", which the first click uncovered");
    if (endeArmed_) Fail("\"Ende\" was clicked by the random input");
  });
  watchButton(w_.Button4, nullptr);
  watchButton(w_.Button5, nullptr);
  watchButton(w_.Button6, nullptr);
  watchButton(w_.Button7, nullptr);
  watchButton(w_.Button8, [this] { expectIntro_ = false; });
  watchButton(w_.Button9, [this] { expectTip_ = true; });
  watchButton(w_.Button10, [this] { expectTip_ = false; });
  // Both check boxes run their handlers with processing_ raised, so any handler that starts inside
  // them counts as nested.
  for (CheckBoxWidget* box : {w_.CheckBox1, w_.CheckBox2}) {
    auto handler = box->OnClick;
    box->OnClick = [this, box, handler] {
      ++clicks_[box];
      if (processing_ > 0) ++nestedRuns_;
      ++processing_;
      handler();
      --processing_;
    };
  }
  // Only the chart's "RedrawChart" call counts as a composition; Snapshot records that count.
  form.OnChartCall = [this](std::string_view call) {
    if (call == "RedrawChart") ++compositions_;
  };
  // Parented to Button3, so the guard is deleted together with the button.
  w_.Button3->installEventFilter(new EndeGuard(*this, w_.Button3));
  // Installed on the application rather than on one widget, so pop-ups opened by any widget are
  // seen; the watcher is parented to the window.
  qApp->installEventFilter(new PopupWatcher([this] { AnswerPopup(true); }, w_.Form1));

  // The weights add up to 100, so each is the percentage of weighted draws that picks its action.
  actions_ = {
      {"click a button or check box", 16, &Monkey::ClickControl},
      {"click a slider's arrow, trough or thumb", 14, &Monkey::ClickSliderPart},
      {"drag a thumb", 6, &Monkey::DragThumb},
      {"slider key", 16, &Monkey::SliderKey},
      {"tab to a slider", 6, &Monkey::TabToSlider},
      {"tab", 5, &Monkey::TabMoves},
      {"space or enter", 8, &Monkey::PressFocused},
      {"click anywhere", 5, &Monkey::ClickAnywhere},
      {"double click", 3, &Monkey::DoubleClick},
      {"other mouse button", 3, &Monkey::OtherMouse},
      {"other key", 3, &Monkey::OtherKeys},
      {"queued input, then a click that processes messages", 10, &Monkey::QueuedThenProcessingClick},
      {"held key", 2, &Monkey::HoldKey},
      {"button held across other input", 3, &Monkey::PressAcrossInput},
  };
  for (const WeightedAction& a : actions_) totalWeight_ += a.weight;
  // A second top-level window; End hides it if it is still shown.
  other_.setWindowTitle(QStringLiteral("another program"));
  other_.resize(200, 100);
}

// --- Running -----------------------------------------------------------------------------------

void Monkey::Start() {
  // From here on, Qt messages name the current action; Finish resets the pointer.
  messageContext = &current_;
  runTimer_.start();
  stepTimer_.start();
  // Every 100 ms the watchdog looks for modal windows, menus that stay open and a step running
  // past 60 s.
  QObject::connect(&watchdog_, &QTimer::timeout, [this] { Watch(); });
  watchdog_.start(100);
  current_ = "the first activation";
  // The state just after start must already pass every check; it is the extra one in the done_ + 1
  // settled states that Finish reports.
  CheckSettled();
  // Step is queued instead of called, so it runs from the event loop, and each Step queues the
  // next: one action per turn of the loop, without recursion.
  QMetaObject::invokeMethod(
      qApp, [this] { Step(); }, Qt::QueuedConnection);
}

void Monkey::Step() {
  if (done_ >= options_.actions) {
    End();
    return;
  }
  stepTimer_.restart();
  // Rare actions that take real time or leave the window come by count, not by weight.
  const WeightedAction* chosen = nullptr;
  static const WeightedAction kHold{"hold an arrow button", 0, &Monkey::HoldArrow};
  static const WeightedAction kHoldTrough{"hold the mouse in a trough", 0, &Monkey::HoldTrough};
  static const WeightedAction kSwitch{"switch windows", 0, &Monkey::SwitchActivation};
  // Two rare draws come first: a 1 in 2500 draw picks one of the two holds with even odds;
  // otherwise a 1 in 1000 draw switches windows; every other step uses the weights.
  if (Below(2500) == 0) {
    chosen = Chance(50) ? &kHold : &kHoldTrough;
  } else if (Below(1000) == 0) {
    chosen = &kSwitch;
  } else {
    // Walks the list taking weights off the roll until it falls below one; e.g. roll 35: 35 ≥ 16
    // leaves 19, 19 ≥ 14 leaves 5, and 5 < 6 picks "drag a thumb".
    int roll = Below(totalWeight_);
    for (const WeightedAction& a : actions_) {
      if (roll < a.weight) {
        chosen = &a;
        break;
      }
      roll -= a.weight;
    }
  }
  // The name is set before the action runs, so Qt messages, log lines and failures during it name
  // this action.
  current_ = Format("#%ld %s", done_ + 1, chosen->name);
  (this->*chosen->action)();
  Settle();
  CheckSettled();
  ++actionCounts_[chosen->name];
  // The time includes settling and checking and is kept in milliseconds for the per-action
  // averages.
  actionMilliseconds_[chosen->name] += stepTimer_.nsecsElapsed() / 1e6;
  ++done_;
  // Progress is printed every 5000 actions, but not after the last one, since Finish prints its
  // own summary.
  if (done_ % 5000 == 0 && done_ < options_.actions)
    std::printf("window_monkey: %ld actions, %.1f s, peak memory %ld kB\n", done_, runTimer_.elapsed() / 1000.0,
                PeakMemoryKb());
  std::fflush(stdout);
  QMetaObject::invokeMethod(
      qApp, [this] { Step(); }, Qt::QueuedConnection);
}

// Ends the program as a user does: with the window's close box, or with a click on "Ende",
// brought into view first.
void Monkey::End() {
  // Taken before the end starts, so the reported rate leaves out closing the window.
  runSeconds_ = runTimer_.elapsed() / 1000.0;
  peakAtEnd_ = PeakMemoryKb();
  // About half of the runs end with the close box and half with "Ende".
  endedByCloseBox_ = Chance(50);
  current_ = endedByCloseBox_ ? "the end with the close box" : "the end with \"Ende\"";
  if (other_.isVisible()) other_.hide();
  Settle();
  // If the loop does not end, the run fails instead of hanging.
  endTimer_.setSingleShot(true);
  // endTimer_ is started only on the path taken, 30 s before it fails the run.
  QObject::connect(&endTimer_, &QTimer::timeout, [this] { Fail("the message loop did not end"); });
  if (endedByCloseBox_) {
    CheckSettled();
    // No step follows, so the watchdog's checks stop here; endTimer_ guards the rest.
    watchdog_.stop();
    ended_ = true;
    Log("close the window with its close box");
    endTimer_.start(30000);
    Window()->close();  // as the window system delivers the close box's request
    return;
  }
  // The intro and tip panels can lie over "Ende"; each one shown is closed by a plain click on its
  // button, and Uncovered then requires "Ende" to be on top at three points.
  if (w_.Panel5->isVisible()) {
    Log("click Button8 zum Programm (to reach Ende)");
    Click(InWindow(w_.Button8, w_.Button8->rect().center()));
    Settle();
  }
  if (w_.Panel6->isVisible()) {
    Log("click Button10 Tipp schliessen (to reach Ende)");
    Click(InWindow(w_.Button10, w_.Button10->rect().center()));
    Settle();
  }
  CheckSettled();
  if (!Uncovered(w_.Button3)) Fail("\"Ende\" cannot be reached");
  watchdog_.stop();
  // Disarmed before the click, because while armed the guard swallows it and the Button3 wrapper
  // fails the run.
  endeArmed_ = false;
  ended_ = true;
  Log("click Button3 Ende");
  endTimer_.start(30000);
  Click(InWindow(w_.Button3, w_.Button3->rect().center()));
}

// Called with the loop's exit code; every failed check exits through Fail, so reaching the end
// means success and returns 0.
int Monkey::Finish(int loopResult) {
  current_ = "after the message loop";
  endTimer_.stop();
  if (!ended_) Fail("the message loop ended before the run ended the program");
  if (loopResult != 0) Fail(Format("the message loop ended with %d", loopResult));
  // "Ende" must have run exactly once when it ended the run, and never when the close box did.
  const long endeRuns = endedByCloseBox_ ? 0 : 1;
  if (clicks_[w_.Button3] != endeRuns) Fail(Format("\"Ende\" ran %ld times", clicks_[w_.Button3]));
  if (w_.Form1->isVisible() || (Window() && Window()->isVisible())) Fail("the window is still shown at the end");
  // "Ende" releases the chart bitmap first; after the close box it goes with the program.
  if (form_.Chart().HasChartBitmap() == !endedByCloseBox_)
    Fail(endedByCloseBox_ ? "the close box released the chart bitmap" : "\"Ende\" left the chart bitmap");
  // The rates are guarded against a run of zero seconds.
  std::printf(
      "window_monkey: %ld actions in %.1f s: %.0f actions/s; %ld slider changes, %ld compositions "
      "(%.0f/s); %ld clicks held back from \"Ende\"\n",
      done_, runSeconds_, runSeconds_ > 0 ? done_ / runSeconds_ : 0.0, changes_, compositions_,
      runSeconds_ > 0 ? compositions_ / runSeconds_ : 0.0, endeBlocked_);
  std::printf(
      "window_monkey: %ld handlers ran nested inside the message processing of a check box or "
      "\"zum Programm\"\n",
      nestedRuns_);
  std::printf(
      "window_monkey: checked %ld settled states, %ld viewports pixel by pixel (%ld also against a "
      "fresh paint), %ld predicted outcomes\n",
      done_ + 1, viewportChecks_, crossChecks_, predictions_);
  std::string mix;
  for (const auto& [name, count] : actionCounts_)
    mix += Format("\n  %-52s %6ld, %7.2f ms each", name.c_str(), count, actionMilliseconds_[name] / count);
  std::printf("window_monkey: actions, with settling and checking:%s\n", mix.c_str());
  std::printf("window_monkey: %ld other messages of Qt (printed above), %ld notices of the offscreen platform\n",
              otherMessages, platformNotices);
  std::printf("window_monkey: peak memory (VmHWM) %ld kB at the last action; the loop ended cleanly after %s\n",
              peakAtEnd_, endedByCloseBox_ ? "the close box" : "\"Ende\"");
  std::fflush(stdout);
  messageContext = nullptr;
  return 0;
}

// Processes messages up to eight times; each pass that still finds a pop-up open answers it and
// tries again, and a pop-up still open after eight passes fails the run.
void Monkey::Settle() {
  for (int pass = 0; pass < 8; ++pass) {
    platform::ProcessMessages();
    if (!QApplication::activePopupWidget()) {
      // The offscreen platform activates a pop-up menu when it opens and leaves no window active
      // when it closes; a desktop keeps the main window active throughout.
      if (!QApplication::activeWindow() && w_.Form1->isVisible() && !w_.Form1->isMinimized()) {
        // Puts the window back as the active one so that CheckSettled's active-window check holds
        // on the offscreen platform.
        QApplication::setActiveWindow(w_.Form1);
        platform::ProcessMessages();
      }
      return;
    }
    AnswerPopup(true);
  }
  Fail("a pop-up menu does not close");
}

// recent_ keeps the last 40 lines for the failure report, whether or not options_.log prints them
// as they come.
void Monkey::Log(std::string text) {
  if (options_.log) std::printf("  %s: %s\n", current_.c_str(), text.c_str());
  recent_.push_back(current_ + ": " + std::move(text));
  if (recent_.size() > 40) recent_.pop_front();
}

// Prints the failing action, the seed and action count to repeat the run, the last logged lines
// and the controls' state, then leaves through _Exit, which runs no destructors or exit handlers.
void Monkey::Fail(const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "\nwindow_monkey: FAILED at %s\n  %s\n", current_.c_str(), what.c_str());
  std::fprintf(stderr,
               "  repeat with: VORKAN_MONKEY_SEED=%" PRIu64
               " VORKAN_MONKEY_ACTIONS=%ld (add VORKAN_MONKEY_LOG=1 to see every action)\n",
               options_.seed, options_.actions);
  std::fprintf(stderr, "  the last actions:\n");
  for (const std::string& line : recent_) std::fprintf(stderr, "    %s\n", line.c_str());
  const auto p = form_.SliderPositions();
  std::fprintf(stderr,
               "  controls: positions %d %d %d %d %d, Modell-Ellipse %d, Vorkan-Ellipsen %d, intro %d (expected %d), "
               "tip %d (expected %d), focus %s\n",
               p.Eccentricity, p.SemiMajorAxis, p.PeriastronAngle, p.Inclination, p.NodeAngle,
               w_.CheckBox1->Checked(), w_.CheckBox2->Checked(), w_.Panel5->isVisible(), expectIntro_,
               w_.Panel6->isVisible(), expectTip_, Name(QApplication::focusWidget()).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

void Monkey::Watch() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    const auto* box = qobject_cast<QMessageBox*>(modal);
    Fail(Format("a modal window opened: \"%s\"", qPrintable(box ? box->text() : modal->windowTitle())));
  }
  // A menu that runs its own loop inside the action is answered here if nothing else did.
  const QWidget* popup = QApplication::activePopupWidget();
  // A pop-up seen at two ticks in a row, at least 100 ms apart, is closed with AnswerPopup(false);
  // clearing popup makes lastPopup_ empty, so the next menu also gets two ticks.
  if (popup && popup == lastPopup_) {
    Log("a pop-up menu waited: Escape");
    AnswerPopup(false);
    popup = nullptr;
  }
  lastPopup_ = popup;
  // stepTimer_ restarts at every Step, so this bounds one action with its settling and checks.
  if (stepTimer_.elapsed() > 60000) Fail("the action has not settled after 60 s");
}

// --- The window ---------------------------------------------------------------------------------

bool Monkey::Uncovered(const QWidget* widget) const {
  // Samples the centre and two points 2 px inside opposite corners, and all three must show the
  // widget on top; a 75×25 button is tested at (37,12), (2,2) and (72,22).
  if (!widget->isVisible()) return false;
  const QRect r = widget->rect();
  for (QPoint local : {r.center(), r.topLeft() + QPoint(2, 2), r.bottomRight() - QPoint(2, 2)})
    if (TopmostAt(InWindow(widget, local)) != widget) return false;
  return true;
}

bool Monkey::InEnde(QPoint inWindow) const {
  // Ende's rectangle in window coordinates, widened by 1 px on each side, so a point on its border
  // also counts as inside.
  return QRect(InWindow(w_.Button3, {0, 0}), w_.Button3->size()).adjusted(-1, -1, 1, 1).contains(inWindow);
}

// Each coordinate is kept between 1 and size − 1; e.g. (-5, 300) in a 400×250 window becomes (1,
// 249).
QPoint Monkey::Clamped(QPoint inWindow) const {
  // The top-left pixel stands for "the window's centre" in QTest; never aim exactly there.
  QPoint p(std::clamp(inWindow.x(), 1, w_.Form1->width() - 1), std::clamp(inWindow.y(), 1, w_.Form1->height() - 1));
  return p;
}

// Widgets without a registered name fall back to their class name.
std::string Monkey::Name(const QObject* object) const {
  if (!object) return "none";
  if (auto it = names_.find(object); it != names_.end()) return it->second;
  return object->metaObject()->className();
}

// Builds the style option by hand, so a part can be measured for a position the slider is not at;
// ExpectClickAt passes the position from before the click. With no position given, the slider's
// current position and value are used.
QRect Monkey::SliderPart(const ScrollBarWidget* bar, QStyle::SubControl part, std::optional<int> position) const {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = position.value_or(bar->sliderPosition());
  option.sliderValue = position.value_or(bar->value());
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

ScrollBarWidget* Monkey::SliderOf(const QWidget* widget) const {
  for (ScrollBarWidget* bar : sliders_)
    if (bar == widget) return bar;
  return nullptr;
}

// Returns -1 for a widget that is not one of the sliders.
int Monkey::SliderIndex(const QWidget* widget) const {
  for (std::size_t k = 0; k < sliders_.size(); ++k)
    if (sliders_[k] == widget) return static_cast<int>(k);
  return -1;
}

}  // namespace monkey
