// The monkey: seeded random user input on the real TForm1, every settled state checked, ending with "Ende".
//
// Monkey.cpp sets the run up and runs it, Actions.cpp makes the input, Checks.cpp judges what the
// window did; Options.cpp reads the seed and the number of actions, main.cpp starts it all.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Options.h"
#include "ReferenceChart.h"
#include "Unit1.h"
#include "model/SliderPositions.h"
#include "platform/qt/Widgets.h"

namespace monkey {

using platform::qt::ButtonWidget;
using platform::qt::CheckBoxWidget;
using platform::qt::EditWidget;
using platform::qt::ScrollBarWidget;
using platform::qt::WidgetOf;
using window_test::ReferenceChart;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Qt's messages: the offscreen platform's notices of what it cannot do are counted, every other
// message is printed with the action it came from, and counted.
void InstallQtMessageFilter();

// The widgets of the window's components, by the components' names: what the monkey drives,
// watches and looks at.
struct FormWidgets {
  explicit FormWidgets(const TForm1& form);

  platform::qt::FormWidget* Form1;
  platform::qt::PanelWidget* Panel1;
  ScrollBarWidget* ScrollBar1;
  EditWidget* Edit1;
  ScrollBarWidget* ScrollBar2;
  EditWidget* Edit2;
  ScrollBarWidget* ScrollBar3;
  EditWidget* Edit3;
  platform::qt::LabelWidget* Label1;
  platform::qt::LabelWidget* Label2;
  platform::qt::LabelWidget* Label3;
  ButtonWidget* Button4;
  platform::qt::PanelWidget* Panel2;
  platform::qt::PanelWidget* Panel3;
  platform::qt::ImageWidget* Image1;
  platform::qt::ChartViewWidget* PaintBox1;
  ButtonWidget* Button3;
  ButtonWidget* Button2;
  platform::qt::ImageWidget* Image2;
  ButtonWidget* Button1;
  CheckBoxWidget* CheckBox1;
  CheckBoxWidget* CheckBox2;
  platform::qt::PanelWidget* Panel4;
  platform::qt::LabelWidget* Label5;
  ScrollBarWidget* ScrollBar5;
  EditWidget* Edit5;
  ButtonWidget* Button6;
  ButtonWidget* Button7;
  ScrollBarWidget* ScrollBar4;
  platform::qt::LabelWidget* Label4;
  ButtonWidget* Button5;
  EditWidget* Edit4;
  platform::qt::LabelWidget* Label6;
  platform::qt::LabelWidget* Label7;
  platform::qt::LabelWidget* Label8;
  platform::qt::LabelWidget* Label9;
  platform::qt::PanelWidget* Panel5;
  ButtonWidget* Button8;
  platform::qt::ImageWidget* Image3;
  ButtonWidget* Button9;
  platform::qt::PanelWidget* Panel6;
  platform::qt::ImageWidget* Image4;
  ButtonWidget* Button10;
};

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

  // --- Running (Monkey.cpp) ---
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

  // --- The window (Monkey.cpp) ---
  QWindow* Window() const { return w_.Form1->windowHandle(); }
  QPoint InWindow(const QWidget* widget, QPoint local) const { return widget->mapTo(w_.Form1, local); }
  QPoint RandomPointIn(const QRect& rect) {
    return {rect.left() + Below(rect.width()), rect.top() + Below(rect.height())};
  }
  QPoint RandomPointIn(const QWidget* widget) { return InWindow(widget, RandomPointIn(widget->rect())); }
  QWidget* TopmostAt(QPoint inWindow) const { return w_.Form1->childAt(inWindow); }
  bool Uncovered(const QWidget* widget) const;
  bool InEnde(QPoint inWindow) const;
  QPoint Clamped(QPoint inWindow) const;
  std::string Name(const QObject* object) const;
  // Where a part of the slider lies, with the thumb at the given position or where it stands.
  QRect SliderPart(const ScrollBarWidget* bar, QStyle::SubControl part, std::optional<int> position = {}) const;
  ScrollBarWidget* SliderOf(const QWidget* widget) const;
  int SliderIndex(const QWidget* widget) const;

  // --- Input (Actions.cpp) ---
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
  void HalfOfADoubleClick(QPoint at, int timestamp);
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  void PostClick(QPoint at);
  void PostKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  void PostMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons);
  void AnswerPopup(bool random);

  // --- The actions (Actions.cpp) ---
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

  // --- The checks (Checks.cpp) ---
  Snapshot Take() const;
  void ExpectClickAt(QPoint at, QWidget* top, const Snapshot& before);
  void ExpectButtonPressed(const QWidget* pressed, bool hit, const Snapshot& before, const char* how);
  void ExpectClicks(const QWidget* pressed, bool hit, const Snapshot& before, const char* how);
  void ExpectPresetEffect(const QWidget* pressed, bool hit, const Snapshot& before);
  void ExpectSlider(const ScrollBarWidget* bar, int expected, const Snapshot& before);
  void ExpectNoClicks(const Snapshot& before);
  void CheckSettled();
  void CheckViewport();
  const QImage* ScreenImage() const;

  TForm1& form_;
  const FormWidgets w_;
  Options options_;
  std::mt19937_64 random_;
  std::vector<WeightedAction> actions_;
  int totalWeight_ = 0;

  std::array<ScrollBarWidget*, model::kSliderCount> sliders_{};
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

}  // namespace monkey
