// A seeded monkey test of the main window: random user input on the real TForm1 under the offscreen
// platform, and after every settled action the edit boxes, panels, focus and viewport checked against
// the controls; the run ends with "Ende" or the close box and a clean end of the message loop, and
// nothing else may end it: no random click, and no second click of a double click that lands on
// "Ende" once the first has hidden "Tipp schließen" above it.
//
//   window_monkey [--seed=N] [--actions=N] [--log]
//   VORKAN_MONKEY_SEED, VORKAN_MONKEY_ACTIONS, VORKAN_MONKEY_LOG=1 do the same; flags win.
//
// Without a seed a fresh one is drawn and printed, so that every run explores new sequences and a
// failing one can be repeated exactly. On a failure the last actions, the state of the controls and
// (for a viewport mismatch) both pictures are written out, and the program exits with 1.
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ReferenceChart.h"
#include "Unit1.h"
#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/ChartBitmap.h"
#include "chart/Viewport.h"
#include "model/OrbitElements.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ChartView.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/ProcessMessages.h"
#include "platform/ScrollBar.h"

#ifndef VORKAN_MONKEY_DEFAULT_ACTIONS
#define VORKAN_MONKEY_DEFAULT_ACTIONS 20000
#endif

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// --- Options ------------------------------------------------------------------------------

struct Options {
  std::uint64_t seed = 0;
  long actions = VORKAN_MONKEY_DEFAULT_ACTIONS;
  bool log = false;
};

[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr,
               "window_monkey: %s\n"
               "usage: window_monkey [--seed=N] [--actions=N] [--log]\n"
               "   or: VORKAN_MONKEY_SEED=N VORKAN_MONKEY_ACTIONS=N VORKAN_MONKEY_LOG=1 window_monkey\n",
               problem);
  std::exit(2);
}

bool ParseNumber(const char* text, unsigned long long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0' && text[0] != '-';
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  bool seeded = false;
  unsigned long long value = 0;
  auto takeSeed = [&](const char* text) {
    if (!ParseNumber(text, value)) Usage("the seed must be a whole number");
    options.seed = value;
    seeded = true;
  };
  auto takeActions = [&](const char* text) {
    if (!ParseNumber(text, value) || value > 100'000'000) Usage("the number of actions must be 0 to 100000000");
    options.actions = static_cast<long>(value);
  };
  if (const char* seed = std::getenv("VORKAN_MONKEY_SEED"); seed && *seed) takeSeed(seed);
  if (const char* actions = std::getenv("VORKAN_MONKEY_ACTIONS"); actions && *actions) takeActions(actions);
  if (const char* log = std::getenv("VORKAN_MONKEY_LOG"); log && *log && std::strcmp(log, "0") != 0) options.log = true;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg.rfind("--seed=", 0) == 0)
      takeSeed(argv[k] + 7);
    else if (arg.rfind("--actions=", 0) == 0)
      takeActions(argv[k] + 10);
    else if (arg == "--log")
      options.log = true;
    else
      Usage(("unknown argument " + arg).c_str());
  }
  if (!seeded) options.seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  return options;
}

// Peak resident memory of this process in kB, as the kernel reports it.
long PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// --- Qt's messages ---------------------------------------------------------------------------

// The offscreen platform says what it cannot do (raise a window, grab the keyboard for a menu,
// pass size hints on); those notices are counted, not printed. Every other message of Qt is
// printed with the action it came from, and counted.
std::string* messageContext = nullptr;
long platformNotices = 0;
long otherMessages = 0;

void FilterQtMessages(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) {
    ++platformNotices;
    return;
  }
  ++otherMessages;
  std::fprintf(stderr, "window_monkey: Qt %s at %s: %s\n",
               type == QtDebugMsg     ? "debug"
               : type == QtInfoMsg    ? "info"
               : type == QtWarningMsg ? "warning"
                                      : "error",
               messageContext ? messageContext->c_str() : "start", qPrintable(text));
}

// --- The chart the viewport must show ---------------------------------------------------------

using window_test::ReferenceChart;

// --- The monkey ------------------------------------------------------------------------------------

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

// The state an action is judged against.
struct Snapshot {
  std::array<int, model::kSliderCount> positions{};
  bool model = false, overlay = false;
  std::map<const QObject*, long> clicks;
  long compositions = 0;
  QWidget* focus = nullptr;
};

class Monkey {
 public:
  Monkey(TForm1& form, const Options& options);

  // Input that waits in the queue when the first activation runs, and so runs inside its
  // processing of pending messages: mostly "zum Programm" and the check boxes.
  void QueueInputAtActivation();
  // Checks the state after the first activation and queues the first action.
  void Start();
  // After the message loop has ended: how it ended. Returns the exit code.
  int Finish(int loopResult);

 private:
  using Action = void (Monkey::*)();
  struct WeightedAction {
    const char* name;
    int weight;
    Action action;
  };

  // --- Running ---
  void Step();
  void End();
  void Settle();
  void Log(std::string text);
  [[noreturn]] void Fail(const std::string& what);
  void Watch();

  // --- Random numbers ---
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Below(static_cast<int>(N))];
  }

  // --- The window ---
  QWindow* Window() const { return form_.windowHandle(); }
  QPoint InWindow(const QWidget* widget, QPoint local) const { return widget->mapTo(&form_, local); }
  QPoint RandomPointIn(const QRect& rect) {
    return {rect.left() + Below(rect.width()), rect.top() + Below(rect.height())};
  }
  QPoint RandomPointIn(const QWidget* widget) { return InWindow(widget, RandomPointIn(widget->rect())); }
  QWidget* TopmostAt(QPoint inWindow) const { return form_.childAt(inWindow); }
  bool Uncovered(const QWidget* widget) const;
  bool InEnde(QPoint inWindow) const;
  QPoint Clamped(QPoint inWindow) const;
  std::string Name(const QObject* object) const;
  // Where a part of the slider lies, with the thumb at the given position or where it stands.
  QRect SliderPart(const platform::ScrollBar* bar, QStyle::SubControl part, std::optional<int> position = {}) const;
  platform::ScrollBar* SliderOf(const QWidget* widget) const;
  int SliderIndex(const QWidget* widget) const;

  // --- Input ---
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
  void HalfOfADoubleClick(QPoint at, int timestamp);
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  void PostClick(QPoint at);
  void PostKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  void PostMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons);
  void AnswerPopup(bool random);

  // --- The actions ---
  void ClickControl();
  void ClickSliderPart();
  void DragThumb();
  void SliderKey();
  void TabToSlider();
  void TabMoves();
  void PressFocused();
  void ClickAnywhere();
  void DoubleClick();
  void OtherMouse();
  void OtherKeys();
  void QueuedThenProcessingClick();
  void HoldKey();
  void HoldArrow();
  void HoldTrough();
  void PressAcrossInput();
  void SwitchActivation();

  // --- Oracles ---
  Snapshot Take() const;
  void ExpectClickAt(QPoint at, QWidget* top, const Snapshot& before);
  void ExpectButtonPressed(const QWidget* pressed, bool hit, const Snapshot& before, const char* how);
  void ExpectClicks(const QWidget* pressed, bool hit, const Snapshot& before, const char* how);
  void ExpectPresetEffect(const QWidget* pressed, bool hit, const Snapshot& before);
  void ExpectSlider(const platform::ScrollBar* bar, int expected, const Snapshot& before);
  void ExpectNoClicks(const Snapshot& before);
  void CheckSettled();
  void CheckViewport();
  const QImage* ScreenImage() const;

  TForm1& form_;
  Options options_;
  std::mt19937_64 random_;
  std::vector<WeightedAction> actions_;
  int totalWeight_ = 0;

  std::array<platform::ScrollBar*, model::kSliderCount> sliders_{};
  std::vector<QWidget*> pressables_;  // every button and check box but "Ende"
  std::map<const QObject*, std::string> names_;

  // What the handlers have been seen to do.
  bool expectIntro_ = true;
  bool expectTip_ = false;
  std::array<int, model::kSliderCount> seen_{};
  std::map<const QObject*, long> clicks_;
  std::vector<std::pair<int, int>>* changeTrace_ = nullptr;  // while set: each slider change, in order
  long compositions_ = 0;
  long changes_ = 0;
  long endeBlocked_ = 0;
  int processing_ = 0;     // handlers that process pending messages, running now
  long nestedRuns_ = 0;    // handlers that ran inside one of those
  bool endeArmed_ = true;  // while true, "Ende" takes no input
  // While the second half of a double click runs: "Ende" takes it, so that a second click
  // that reaches it, which must not happen, ends the run with a failure.
  bool secondClick_ = false;

  // Running.
  long done_ = 0;
  long viewportChecks_ = 0;
  long crossChecks_ = 0;
  long predictions_ = 0;
  std::map<std::string, long> actionCounts_;
  std::map<std::string, double> actionMilliseconds_;
  std::deque<std::string> recent_;
  std::string current_;
  QElapsedTimer runTimer_;
  QElapsedTimer stepTimer_;
  QTimer watchdog_;
  QTimer endTimer_;
  const QWidget* lastPopup_ = nullptr;
  std::unique_ptr<ReferenceChart> reference_;
  QWidget other_;  // another window of the desktop, to take the activation away
  bool ended_ = false;
  bool endedByCloseBox_ = false;
  double runSeconds_ = 0;
  long peakAtEnd_ = 0;

  friend class EndeGuard;
};

// "Ende" is no part of the random input: while armed, this swallows the mouse buttons and the
// keys that would press it, so that no random sequence ends the run early. Tab still leaves it.
// The second click of a double click begun elsewhere goes through: it must never reach "Ende".
class EndeGuard : public QObject {
 public:
  EndeGuard(Monkey& monkey, QObject* parent) : QObject(parent), monkey_(monkey) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (!monkey_.endeArmed_) return false;
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
        if (monkey_.secondClick_) return false;
        ++monkey_.endeBlocked_;
        return true;
      case QEvent::MouseButtonPress:
        ++monkey_.endeBlocked_;
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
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
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
      QTimer::singleShot(0, this, answer_);
    return false;
  }

 private:
  std::function<void()> answer_;
};

Monkey::Monkey(TForm1& form, const Options& options) : form_(form), options_(options), random_(options.seed) {
  sliders_ = {form.ScrollBar1, form.ScrollBar2, form.ScrollBar3, form.ScrollBar4, form.ScrollBar5};
  pressables_ = {form.Button1, form.Button2, form.Button4,  form.Button5,   form.Button6,  form.Button7,
                 form.Button8, form.Button9, form.Button10, form.CheckBox1, form.CheckBox2};

  // clang-format off
  const std::pair<const QObject*, const char*> names[] = {
      {form.Panel1, "Panel1"},         {form.ScrollBar1, "ScrollBar1"},    {form.Edit1, "Edit1"},
      {form.ScrollBar2, "ScrollBar2"}, {form.Edit2, "Edit2"},              {form.ScrollBar3, "ScrollBar3"},
      {form.Edit3, "Edit3"},           {form.Label1, "Label1"},            {form.Label2, "Label2"},
      {form.Label3, "Label3"},         {form.Button4, "Button4 Null"},     {form.Panel2, "Panel2"},
      {form.Panel3, "Panel3"},         {form.Image1, "Image1"},            {form.PaintBox1, "PaintBox1"},
      {form.Button3, "Button3 Ende"},  {form.Button2, "Button2 Info"},     {form.Image2, "Image2"},
      {form.Button1, "Button1 Vorkan"}, {form.CheckBox1, "CheckBox1 Modell"}, {form.CheckBox2, "CheckBox2 Vorkan"},
      {form.Panel4, "Panel4"},         {form.Label5, "Label5"},            {form.ScrollBar5, "ScrollBar5"},
      {form.Edit5, "Edit5"},           {form.Button6, "Button6 Vorkan"},   {form.Button7, "Button7 Null"},
      {form.ScrollBar4, "ScrollBar4"}, {form.Label4, "Label4"},            {form.Button5, "Button5 Null"},
      {form.Edit4, "Edit4"},           {form.Label6, "Label6"},            {form.Label7, "Label7"},
      {form.Label8, "Label8"},         {form.Label9, "Label9"},            {form.Panel5, "Panel5"},
      {form.Button8, "Button8 zum Programm"}, {form.Image3, "Image3"},     {form.Button9, "Button9 Tipp"},
      {form.Panel6, "Panel6"},         {form.Image4, "Image4"},            {form.Button10, "Button10 Tipp schliessen"},
      {&form, "Form1"}};
  // clang-format on
  for (const auto& [object, name] : names) names_[object] = name;
  for (QWidget* w : pressables_) clicks_[w] = 0;
  clicks_[form.Button3] = 0;

  // Every event of the window is watched on its way to the handler, without changing what it does.
  for (std::size_t k = 0; k < sliders_.size(); ++k) {
    platform::ScrollBar* bar = sliders_[k];
    seen_[k] = bar->Position();
    auto handler = bar->OnChange;
    bar->OnChange = [this, bar, k, handler] {
      if (bar->Position() == seen_[k])
        Fail(Format("%s raised its change event without a change (position %d)", Name(bar).c_str(), seen_[k]));
      seen_[k] = bar->Position();
      if (changeTrace_) changeTrace_->emplace_back(static_cast<int>(k), bar->Position());
      ++changes_;
      if (processing_ > 0) ++nestedRuns_;
      handler();
    };
  }
  // The panel a button shows or hides is its first step, so the expectation is set as the
  // handler starts: a handler that runs inside it (while messages are processed) comes later.
  auto watchButton = [this](platform::Button* button, std::function<void()> effect) {
    auto handler = button->OnClick;
    const bool processes = button == form_.Button8;
    button->OnClick = [this, button, handler, effect, processes] {
      ++clicks_[button];
      if (processing_ > 0) ++nestedRuns_;
      if (effect) effect();
      processing_ += processes;
      handler();
      processing_ -= processes;
    };
  };
  watchButton(form.Button1, nullptr);
  watchButton(form.Button2, [this] { expectIntro_ = true; });
  watchButton(form.Button3, [this] {
    if (secondClick_) Fail("the second click of a double click reached \"Ende\", which the first click uncovered");
    if (endeArmed_) Fail("\"Ende\" was clicked by the random input");
  });
  watchButton(form.Button4, nullptr);
  watchButton(form.Button5, nullptr);
  watchButton(form.Button6, nullptr);
  watchButton(form.Button7, nullptr);
  watchButton(form.Button8, [this] { expectIntro_ = false; });
  watchButton(form.Button9, [this] { expectTip_ = true; });
  watchButton(form.Button10, [this] { expectTip_ = false; });
  for (platform::CheckBox* box : {form.CheckBox1, form.CheckBox2}) {
    auto handler = box->OnClick;
    box->OnClick = [this, box, handler] {
      ++clicks_[box];
      if (processing_ > 0) ++nestedRuns_;
      ++processing_;
      handler();
      --processing_;
    };
  }
  form.OnChartCall = [this](std::string_view call) {
    if (call == "RedrawChart") ++compositions_;
  };
  form.Button3->installEventFilter(new EndeGuard(*this, form.Button3));
  qApp->installEventFilter(new PopupWatcher([this] { AnswerPopup(true); }, &form));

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
  other_.setWindowTitle(QStringLiteral("another program"));
  other_.resize(200, 100);
}

// --- Running -----------------------------------------------------------------------------------

void Monkey::QueueInputAtActivation() {
  current_ = "input queued at the first activation";
  if (Chance(40)) return;
  std::string what;
  for (int k = Between(1, 6); k > 0; --k) {
    const int kind = Below(20);
    QWidget* target = kind < 8    ? static_cast<QWidget*>(form_.Button8)
                      : kind < 13 ? static_cast<QWidget*>(form_.CheckBox1)
                      : kind < 16 ? static_cast<QWidget*>(form_.CheckBox2)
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

void Monkey::Start() {
  messageContext = &current_;
  runTimer_.start();
  stepTimer_.start();
  QObject::connect(&watchdog_, &QTimer::timeout, [this] { Watch(); });
  watchdog_.start(100);
  current_ = "the first activation";
  CheckSettled();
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
  if (Below(2500) == 0) {
    chosen = Chance(50) ? &kHold : &kHoldTrough;
  } else if (Below(1000) == 0) {
    chosen = &kSwitch;
  } else {
    int roll = Below(totalWeight_);
    for (const WeightedAction& a : actions_) {
      if (roll < a.weight) {
        chosen = &a;
        break;
      }
      roll -= a.weight;
    }
  }
  current_ = Format("#%ld %s", done_ + 1, chosen->name);
  (this->*chosen->action)();
  Settle();
  CheckSettled();
  ++actionCounts_[chosen->name];
  actionMilliseconds_[chosen->name] += stepTimer_.nsecsElapsed() / 1e6;
  ++done_;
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
  runSeconds_ = runTimer_.elapsed() / 1000.0;
  peakAtEnd_ = PeakMemoryKb();
  endedByCloseBox_ = Chance(50);
  current_ = endedByCloseBox_ ? "the end with the close box" : "the end with \"Ende\"";
  if (other_.isVisible()) other_.hide();
  Settle();
  // If the loop does not end, the run fails instead of hanging.
  endTimer_.setSingleShot(true);
  QObject::connect(&endTimer_, &QTimer::timeout, [this] { Fail("the message loop did not end"); });
  if (endedByCloseBox_) {
    CheckSettled();
    watchdog_.stop();
    ended_ = true;
    Log("close the window with its close box");
    endTimer_.start(30000);
    Window()->close();  // as the window system delivers the close box's request
    return;
  }
  if (form_.Panel5->isVisible()) {
    Log("click Button8 zum Programm (to reach Ende)");
    Click(InWindow(form_.Button8, form_.Button8->rect().center()));
    Settle();
  }
  if (form_.Panel6->isVisible()) {
    Log("click Button10 Tipp schliessen (to reach Ende)");
    Click(InWindow(form_.Button10, form_.Button10->rect().center()));
    Settle();
  }
  CheckSettled();
  if (!Uncovered(form_.Button3)) Fail("\"Ende\" cannot be reached");
  watchdog_.stop();
  endeArmed_ = false;
  ended_ = true;
  Log("click Button3 Ende");
  endTimer_.start(30000);
  Click(InWindow(form_.Button3, form_.Button3->rect().center()));
}

int Monkey::Finish(int loopResult) {
  current_ = "after the message loop";
  endTimer_.stop();
  if (!ended_) Fail("the message loop ended before the run ended the program");
  if (loopResult != 0) Fail(Format("the message loop ended with %d", loopResult));
  const long endeRuns = endedByCloseBox_ ? 0 : 1;
  if (clicks_[form_.Button3] != endeRuns) Fail(Format("\"Ende\" ran %ld times", clicks_[form_.Button3]));
  if (form_.isVisible() || (Window() && Window()->isVisible())) Fail("the window is still shown at the end");
  // "Ende" releases the chart bitmap first; after the close box it goes with the program.
  if (form_.Chart().HasChartBitmap() == !endedByCloseBox_)
    Fail(endedByCloseBox_ ? "the close box released the chart bitmap" : "\"Ende\" left the chart bitmap");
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
  return 0;
}

void Monkey::Settle() {
  for (int pass = 0; pass < 8; ++pass) {
    platform::ProcessMessages();
    if (!QApplication::activePopupWidget()) {
      // The offscreen platform activates a pop-up menu when it opens and leaves no window active
      // when it closes; a desktop keeps the main window active throughout.
      if (!QApplication::activeWindow() && form_.isVisible() && !form_.isMinimized()) {
        QApplication::setActiveWindow(&form_);
        platform::ProcessMessages();
      }
      return;
    }
    AnswerPopup(true);
  }
  Fail("a pop-up menu does not close");
}

void Monkey::Log(std::string text) {
  if (options_.log) std::printf("  %s: %s\n", current_.c_str(), text.c_str());
  recent_.push_back(current_ + ": " + std::move(text));
  if (recent_.size() > 40) recent_.pop_front();
}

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
               form_.CheckBox1->Checked(), form_.CheckBox2->Checked(), form_.Panel5->isVisible(), expectIntro_,
               form_.Panel6->isVisible(), expectTip_, Name(QApplication::focusWidget()).c_str());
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
  if (popup && popup == lastPopup_) {
    Log("a pop-up menu waited: Escape");
    AnswerPopup(false);
    popup = nullptr;
  }
  lastPopup_ = popup;
  if (stepTimer_.elapsed() > 60000) Fail("the action has not settled after 60 s");
}

// --- The window ---------------------------------------------------------------------------------

bool Monkey::Uncovered(const QWidget* widget) const {
  if (!widget->isVisible()) return false;
  const QRect r = widget->rect();
  for (QPoint local : {r.center(), r.topLeft() + QPoint(2, 2), r.bottomRight() - QPoint(2, 2)})
    if (TopmostAt(InWindow(widget, local)) != widget) return false;
  return true;
}

bool Monkey::InEnde(QPoint inWindow) const {
  return QRect(InWindow(form_.Button3, {0, 0}), form_.Button3->size()).adjusted(-1, -1, 1, 1).contains(inWindow);
}

QPoint Monkey::Clamped(QPoint inWindow) const {
  // The top-left pixel stands for "the window's centre" in QTest; never aim exactly there.
  QPoint p(std::clamp(inWindow.x(), 1, form_.width() - 1), std::clamp(inWindow.y(), 1, form_.height() - 1));
  return p;
}

std::string Monkey::Name(const QObject* object) const {
  if (!object) return "none";
  if (auto it = names_.find(object); it != names_.end()) return it->second;
  return object->metaObject()->className();
}

QRect Monkey::SliderPart(const platform::ScrollBar* bar, QStyle::SubControl part, std::optional<int> position) const {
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

platform::ScrollBar* Monkey::SliderOf(const QWidget* widget) const {
  for (platform::ScrollBar* bar : sliders_)
    if (bar == widget) return bar;
  return nullptr;
}

int Monkey::SliderIndex(const QWidget* widget) const {
  for (std::size_t k = 0; k < sliders_.size(); ++k)
    if (sliders_[k] == widget) return static_cast<int>(k);
  return -1;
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
  const std::vector<QWidget*> panelButtons = {form_.Button2, form_.Button8, form_.Button9, form_.Button10};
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
  platform::ScrollBar* bar = Pick(sliders_);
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
  platform::ScrollBar* bar = Pick(sliders_);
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
  if (platform::ScrollBar* bar = SliderOf(focus)) {
    ExpectSlider(bar, KeyTarget(key, before.positions[SliderIndex(bar)], bar->Min(), bar->Max()), before);
    if (QApplication::focusWidget() != bar) Fail("a slider key took the focus away from the slider");
  } else {
    ExpectSlider(nullptr, 0, before);
  }
  ExpectNoClicks(before);
}

// Tab or Backtab until a chosen slider has the focus, as far as the tab order lets it.
void Monkey::TabToSlider() {
  platform::ScrollBar* bar = Pick(sliders_);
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
  if (focus == form_.Button3) {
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
  const QPoint at = RandomPointIn(QRect(InWindow(form_.Panel5, {0, 0}), QSize(1017, 697)));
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
  if (Chance(50) && form_.Panel5->isVisible())
    target = form_.Button8;
  else if (Chance(50) && form_.Panel6->isVisible())
    target = form_.Button10;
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
  if (first == form_.Button3) return;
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
  for (QWidget* w : {static_cast<QWidget*>(form_.Edit1), static_cast<QWidget*>(form_.Edit3),
                     static_cast<QWidget*>(form_.Edit5), static_cast<QWidget*>(form_.PaintBox1)})
    targets.push_back(w);
  targets.insert(targets.end(), pressables_.begin(), pressables_.end());
  QWidget* target = Pick(targets);
  QPoint at = RandomPointIn(target);
  if (target == form_.PaintBox1) at = RandomPointIn(form_.Panel3);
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
  if (QApplication::focusWidget() == form_.Button3 && chord.key == Qt::Key_Space) return;
  Log(Format("key %s (focus %s)", chord.name, Name(QApplication::focusWidget()).c_str()));
  Key(chord.key, chord.modifiers);
}

// The nested case: input waits in the queue while a check box or "zum Programm" is clicked,
// and runs, handlers and all, inside that handler's processing of pending messages.
void Monkey::QueuedThenProcessingClick() {
  std::vector<QWidget*> triggers;
  if (form_.Panel5->isVisible()) {
    triggers.push_back(form_.Button8);
  } else {
    for (QWidget* box : {static_cast<QWidget*>(form_.CheckBox1), static_cast<QWidget*>(form_.CheckBox2)})
      if (Uncovered(box)) triggers.push_back(box);
  }
  // Behind the tip the check boxes are reached with the keyboard, or not at all.
  QWidget* focus = QApplication::focusWidget();
  const bool focusOnTrigger =
      focus == form_.CheckBox1 || focus == form_.CheckBox2 || (focus == form_.Button8 && form_.Panel5->isVisible());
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
        platform::ScrollBar* bar = Pick(sliders_);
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
      platform::ScrollBar* bar = Pick(sliders_);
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
    Click(InWindow(form_.Button10, form_.Button10->rect().center()));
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
  platform::ScrollBar* bar = Pick(sliders_);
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
  platform::ScrollBar* bar = Pick(sliders_);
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
    if (key == Qt::Key_Space && QApplication::focusWidget() == form_.Button3) continue;
    Log(Format("  while held: %s (focus %s)", KeyName(key), Name(QApplication::focusWidget()).c_str()));
    Key(key);
  }
  if (Chance(40)) {
    at = RandomPointIn(Pick(pressables_));
    if (InEnde(at)) at = InWindow(form_.Panel1, {5, 5});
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
    form_.showMinimized();
    platform::ProcessMessages();
    form_.showMaximized();
  }
  QApplication::setActiveWindow(&form_);
  if (!QTest::qWaitForWindowActive(&form_)) Fail("the window did not become active again");
  Settle();
  if (compositions_ != before.compositions) Fail("an activation composed the chart");
  if (form_.focusWidget() != before.focus && !(before.focus == nullptr && form_.focusWidget() == &form_))
    Fail(Format("the focus moved from %s to %s across the activation", Name(before.focus).c_str(),
                Name(form_.focusWidget()).c_str()));
  ExpectSlider(nullptr, 0, before);
  ExpectNoClicks(before);
}

// --- Oracles --------------------------------------------------------------------------------------------

Snapshot Monkey::Take() const {
  Snapshot s;
  for (std::size_t k = 0; k < sliders_.size(); ++k) s.positions[k] = sliders_[k]->Position();
  s.model = form_.CheckBox1->Checked();
  s.overlay = form_.CheckBox2->Checked();
  s.clicks = clicks_;
  s.compositions = compositions_;
  s.focus = form_.focusWidget();
  return s;
}

void Monkey::ExpectNoClicks(const Snapshot& before) {
  if (clicks_ != before.clicks) Fail("a button or check box fired without being clicked or pressed");
  if (form_.CheckBox1->Checked() != before.model || form_.CheckBox2->Checked() != before.overlay)
    Fail("a check box changed without being clicked");
}

// bar == nullptr: no slider may have moved. Otherwise bar must stand at expected and the others
// where they stood.
void Monkey::ExpectSlider(const platform::ScrollBar* bar, int expected, const Snapshot& before) {
  ++predictions_;
  for (std::size_t k = 0; k < sliders_.size(); ++k) {
    const int want = sliders_[k] == bar ? expected : before.positions[k];
    if (sliders_[k]->Position() != want)
      Fail(Format("%s stands at %d, expected %d (it stood at %d)", Name(sliders_[k]).c_str(), sliders_[k]->Position(),
                  want, before.positions[k]));
  }
}

// A press of a button or check box (hit) or of nothing (pressed == nullptr): exactly that one
// fires once, a check box toggles, a preset moves its slider, and nothing else changes.
void Monkey::ExpectButtonPressed(const QWidget* pressed, bool hit, const Snapshot& before, const char* how) {
  ExpectClicks(pressed, hit, before, how);
  ExpectPresetEffect(pressed, hit, before);
}

void Monkey::ExpectClicks(const QWidget* pressed, bool hit, const Snapshot& before, const char* how) {
  ++predictions_;
  std::map<const QObject*, long> expected = before.clicks;
  if (hit && pressed) ++expected[pressed];
  for (QWidget* w : pressables_)
    if (clicks_[w] != expected[w])
      Fail(Format("%s fired %ld times on %s, expected %ld", Name(w).c_str(), clicks_[w] - before.clicks.at(w), how,
                  expected[w] - before.clicks.at(w)));
  const bool model = before.model != (hit && pressed == form_.CheckBox1);
  const bool overlay = before.overlay != (hit && pressed == form_.CheckBox2);
  if (form_.CheckBox1->Checked() != model || form_.CheckBox2->Checked() != overlay)
    Fail(Format("the check boxes show %d %d after %s, expected %d %d", form_.CheckBox1->Checked(),
                form_.CheckBox2->Checked(), how, model, overlay));
  if (hit && pressed == form_.Button2 && QApplication::focusWidget() != form_.Button8)
    Fail("after \"Info\" the focus is not on \"zum Programm\"");
  // The button had the focus (it was clicked or pressed) and its panel is hidden under it: the
  // window itself keeps the focus, no control.
  if (hit && (pressed == form_.Button8 || pressed == form_.Button10) && QApplication::focusWidget() != &form_)
    Fail(Format("after %s the focus is on %s, not on the window itself", Name(pressed).c_str(),
                Name(QApplication::focusWidget()).c_str()));
}

// What a press of a button or check box, or of nothing, does to the sliders: a preset moves
// its own, nothing else moves any.
void Monkey::ExpectPresetEffect(const QWidget* pressed, bool hit, const Snapshot& before) {
  struct Preset {
    const QWidget* button;
    platform::ScrollBar* bar;
    int value;
  };
  const Preset presets[] = {{form_.Button1, form_.ScrollBar1, 591},
                            {form_.Button4, form_.ScrollBar3, 0},
                            {form_.Button5, form_.ScrollBar4, 0},
                            {form_.Button6, form_.ScrollBar5, 454},
                            {form_.Button7, form_.ScrollBar5, 0}};
  const platform::ScrollBar* moved = nullptr;
  int value = 0;
  for (const Preset& p : presets)
    if (hit && p.button == pressed) moved = p.bar, value = p.value;
  ExpectSlider(moved, value, before);
}

// A plain left click at a point, judged by what lay on top there before it: a button or a check
// box takes the click when it lands inside, a slider steps as the part under the pointer says
// and takes the focus; anything else fires nothing. Shift changes none of that.
void Monkey::ExpectClickAt(QPoint at, QWidget* top, const Snapshot& before) {
  if (std::find(pressables_.begin(), pressables_.end(), top) != pressables_.end()) {
    const QPoint local = top->mapFrom(&form_, at);
    const QRect area = top->rect();
    const bool surelyIn = area.adjusted(2, 2, -2, -2).contains(local);
    const bool surelyOut = !area.adjusted(-2, -2, 2, 2).contains(local);
    // On the very edge the style decides; then only this one may have fired, or nothing.
    const bool fired = clicks_[top] != before.clicks.at(top);
    ExpectButtonPressed(top, surelyIn || (!surelyOut && fired), before, "a click");
    return;
  }
  if (platform::ScrollBar* bar = SliderOf(top)) {
    const int index = SliderIndex(bar);
    const int from = before.positions[index];
    const QPoint local = bar->mapFrom(&form_, at);
    int to = from;
    if (SliderPart(bar, QStyle::SC_ScrollBarSubLine, from).contains(local))
      to = from - 1;
    else if (SliderPart(bar, QStyle::SC_ScrollBarAddLine, from).contains(local))
      to = from + 1;
    else if (SliderPart(bar, QStyle::SC_ScrollBarSubPage, from).contains(local))
      to = from - 10;
    else if (SliderPart(bar, QStyle::SC_ScrollBarAddPage, from).contains(local))
      to = from + 10;
    ExpectSlider(bar, std::clamp(to, bar->Min(), bar->Max()), before);
    if (QApplication::focusWidget() != bar) Fail(Format("a click on %s did not give it the focus", Name(bar).c_str()));
    ExpectNoClicks(before);
    return;
  }
  ExpectButtonPressed(nullptr, false, before, "a click");
}

// The image the window system shows for the window, if the platform keeps one we can read.
const QImage* Monkey::ScreenImage() const {
  QBackingStore* store = form_.backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  const auto* image = static_cast<const QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied &&
      image->format() != QImage::Format_ARGB32)
    return nullptr;
  if (image->devicePixelRatio() != 1.0) return nullptr;
  return image;
}

void Monkey::CheckViewport() {
  const model::SliderPositions positions = form_.SliderPositions();
  const bool model = form_.CheckBox1->Checked(), overlay = form_.CheckBox2->Checked();
  if (!reference_ || !reference_->Matches(positions, model, overlay))
    reference_ = std::make_unique<ReferenceChart>(positions, model, overlay);
  ++viewportChecks_;

  const QPoint origin = InWindow(form_.Panel3, {0, 0});
  const QImage* screen = ScreenImage();
  QImage grabbed;
  // Every 97th check also paints the viewport afresh and compares it with what the screen shows.
  const bool cross = screen == nullptr || viewportChecks_ % 97 == 0;
  if (cross) {
    grabbed = form_.Panel3->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ++crossChecks_;
  }
  auto compare = [&](const QImage& image, QPoint at, const char* what) {
    if (image.width() < at.x() + chart::kViewportWidth || image.height() < at.y() + chart::kViewportHeight)
      Fail(Format("%s is smaller than the viewport", what));
    for (int y = 0; y < chart::kViewportHeight; ++y) {
      const auto* shown = reinterpret_cast<const std::uint32_t*>(image.constScanLine(at.y() + y)) + at.x();
      const std::uint32_t* expected = reference_->VisibleRow(y);
      if (std::memcmp(shown, expected, chart::kViewportWidth * 4) == 0) continue;
      int count = 0, firstX = -1, firstY = -1;
      for (int yy = y; yy < chart::kViewportHeight; ++yy) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(image.constScanLine(at.y() + yy)) + at.x();
        const std::uint32_t* e = reference_->VisibleRow(yy);
        for (int x = 0; x < chart::kViewportWidth; ++x)
          if ((s[x] & 0xFFFFFFu) != (e[x] & 0xFFFFFFu) && count++ == 0) firstX = x, firstY = yy;
      }
      if (count == 0) continue;  // only the unused alpha byte differs
      const QString dir = QDir::temp().filePath(QStringLiteral("window_monkey-%1").arg(options_.seed));
      QDir().mkpath(dir);
      image.copy(at.x(), at.y(), chart::kViewportWidth, chart::kViewportHeight).save(dir + "/viewport.png");
      reference_->VisibleRegion().save(dir + "/expected.png");
      Fail(Format(
          "%s differs from a fresh refresh of the controls in %d pixels, first at viewport %d,%d "
          "(shown %06X, expected %06X); pictures in %s",
          what, count, firstX, firstY,
          reinterpret_cast<const std::uint32_t*>(image.constScanLine(at.y() + firstY))[at.x() + firstX] & 0xFFFFFFu,
          reference_->VisibleRow(firstY)[firstX] & 0xFFFFFFu, qPrintable(dir)));
    }
  };
  if (screen) compare(*screen, origin, "the viewport on the screen");
  if (cross) compare(grabbed, {0, 0}, "the viewport painted afresh");
}

// Everything that must hold whenever the queue is empty.
void Monkey::CheckSettled() {
  if (QApplication::activeModalWidget()) Fail("a modal window is open");
  if (QApplication::activePopupWidget()) Fail("a pop-up menu is still open");
  if (!form_.isVisible() || form_.isMinimized()) Fail("the window is not shown");
  if (QApplication::activeWindow() != &form_) Fail("the window is not the active one");
  if (!form_.Chart().HasChartBitmap()) Fail("the chart bitmap is gone");

  // The sliders: within their ranges, and every change reported.
  for (std::size_t k = 0; k < sliders_.size(); ++k) {
    const platform::ScrollBar* bar = sliders_[k];
    const model::SliderRange& range = model::kSliderRanges[k];
    if (bar->Min() != range.Min || bar->Max() != range.Max)
      Fail(Format("%s has the range %d..%d", Name(bar).c_str(), bar->Min(), bar->Max()));
    if (bar->Position() < range.Min || bar->Position() > range.Max)
      Fail(Format("%s stands at %d, outside %d..%d", Name(bar).c_str(), bar->Position(), range.Min, range.Max));
    if (bar->Position() != seen_[k])
      Fail(Format("%s moved from %d to %d without a change event", Name(bar).c_str(), seen_[k], bar->Position()));
  }

  // The edit boxes show the values of the slider positions.
  const model::SliderPositions positions = form_.SliderPositions();
  const model::ElementTexts texts =
      model::ElementTextsFor(positions, model::ElementsFromPositions(positions), form_.DecimalSeparator());
  const platform::Edit* edits[] = {form_.Edit1, form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5};
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const QString expected = QString::fromLatin1(texts[k].data(), static_cast<qsizetype>(texts[k].size()));
    if (edits[k]->Text() != expected)
      Fail(Format("Edit%zu shows \"%s\", expected \"%s\"", k + 1, qPrintable(edits[k]->Text()), qPrintable(expected)));
  }

  // The panels follow their buttons.
  if (form_.Panel5->isVisible() != expectIntro_)
    Fail(Format("the intro is %s, but the last of Info / zum Programm asks for it %s",
                form_.Panel5->isVisible() ? "shown" : "hidden", expectIntro_ ? "shown" : "hidden"));
  if (form_.Panel6->isVisible() != expectTip_)
    Fail(Format("the tip is %s, but the last of Tipp / Tipp schliessen asks for it %s",
                form_.Panel6->isVisible() ? "shown" : "hidden", expectTip_ ? "shown" : "hidden"));

  // The focus: on "zum Programm" while the intro is shown, never on a hidden control.
  QWidget* focus = QApplication::focusWidget();
  if (form_.Panel5->isVisible()) {
    if (focus != form_.Button8) Fail(Format("the intro is shown but the focus is on %s", Name(focus).c_str()));
  } else if (focus && focus != &form_ && !focus->isVisible()) {
    Fail(Format("the focus is on %s, which is hidden", Name(focus).c_str()));
  }
  if (focus && focus != &form_ && !form_.isAncestorOf(focus))
    Fail(Format("the focus is on %s outside the window", Name(focus).c_str()));

  // The viewport shows the chart a fresh refresh gives, whenever it can be seen.
  if (!form_.Panel5->isVisible()) CheckViewport();
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", VORKAN_TEST_PLATFORM);
  std::printf("window_monkey: seed %" PRIu64 ", %ld actions (repeat with VORKAN_MONKEY_SEED=%" PRIu64
              " VORKAN_MONKEY_ACTIONS=%ld)\n",
              options.seed, options.actions, options.seed, options.actions);
  std::fflush(stdout);

  int toolkitArgc = 1;
  platform::Application application(toolkitArgc, argv);
  qInstallMessageHandler(FilterQtMessages);
  auto form = std::make_unique<TForm1>();
  Monkey monkey(*form, options);
  form->show();
  // Raises the activation now: its handler waits in the queue, ahead of the monkey's first input.
  QApplication::setActiveWindow(form.get());
  monkey.QueueInputAtActivation();
  if (!QTest::qWaitForWindowActive(form.get())) {
    std::fprintf(stderr, "window_monkey: the window did not become active\n");
    return 1;
  }
  platform::ProcessMessages();  // the first activation composes behind the intro
  monkey.Start();
  const int loopResult = QApplication::exec();
  const int code = monkey.Finish(loopResult);
  messageContext = nullptr;
  form.reset();
  platform::ProcessMessages();
  return code;
}
