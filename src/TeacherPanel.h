// The teacher strip in the window, teacher mode only: its controls right of the working area and their handlers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "model/SliderPositions.h"
#include "teacher/GeometryOverlay.h"
#include "teacher/TeacherStrip.h"

class TForm1;

namespace platform {
class Button;
class CheckBox;
class Edit;
class Label;
class Panel;
}  // namespace platform

// The strip lies at (1024, 0), 260 x 697, beside the working area, which keeps every pixel and
// every behaviour it has without the strip. It moves the window's sliders only through their
// normal change path and shows the target of a task through the window's own holder of the
// observed-orbits picture (Image1), so the window composes, presents and counts as always.
// Its logic is teacher::TeacherStrip's; here it is bound to the controls.
class TeacherPanel {
 public:
  // Builds the strip in the form's working area, below every panel of the form in stacking
  // order, and starts making the observed ellipses' fits in the background.
  explicit TeacherPanel(TForm1& form);
  ~TeacherPanel();
  TeacherPanel(const TeacherPanel&) = delete;
  TeacherPanel& operator=(const TeacherPanel&) = delete;

  // One line of the fit meter: what it scores, its numbers, its bar and its grade.
  struct MeterRow {
    platform::Label* Caption = nullptr;  // "Vorkan A (blau)"
    platform::Label* Rms = nullptr;      // "RMS 0,02 px (0,0004″)"
    platform::Label* Max = nullptr;      // "max 0,07 px (0,0012″)"
    platform::Panel* Trough = nullptr;   // the bar's full length, dark
    platform::Panel* Bar = nullptr;      // in the grade's colour, as long as the fit is good
    platform::Label* Grade = nullptr;    // "liegt auf der Linie"
  };

  // The components, top to bottom; the window's tab order runs through them after its own.
  platform::Panel* Strip = nullptr;
  platform::Label* Heading = nullptr;  // "Lehrkraft"
  std::array<MeterRow, 2> Meter{};     // blue and red, or the task's target in the first
  platform::Label* MeterNotice = nullptr;  // with the model off
  platform::Button* BlueFitButton = nullptr;  // "Blau einstellen"
  platform::Button* RedFitButton = nullptr;   // "Rot einstellen"
  platform::Button* TwinButton = nullptr;     // "Zwilling"
  platform::Label* SolutionText = nullptr;    // what the last solution button did
  platform::CheckBox* CentreAndFociBox = nullptr;  // "Mitte und Brennpunkte"
  platform::CheckBox* MotionBox = nullptr;         // "Laufrichtung"
  platform::Label* FocusDistance = nullptr;        // "Abstand Schwerpunkt – Brennpunkt: ..."
  platform::Label* TaskHeading = nullptr;          // "Aufgabe"
  platform::Button* NewTaskButton = nullptr;       // "Neue Aufgabe"
  platform::Label* TaskNumberLabel = nullptr;      // "Nr."
  platform::Edit* TaskField = nullptr;             // five digits
  platform::Button* TaskFieldButton = nullptr;     // "OK": the task of the typed number
  platform::Label* TaskText = nullptr;             // the task set, a refused number, a save
  platform::Button* SolutionButton = nullptr;      // "Lösung zeigen"
  platform::Button* WorksheetButton = nullptr;     // "Arbeitsblatt speichern"
  platform::Button* EndTaskButton = nullptr;       // "Aufgabe beenden"

  // The handlers.
  void BlueFitClick();
  void RedFitClick();
  void TwinClick();
  void GeometryClick();
  void NewTaskClick();
  void TaskFieldEnter();
  void SolutionClick();
  void WorksheetClick();
  void EndTaskClick();

  // Run by the window before every present: the meter, the distance to the focus and the
  // overlay for the controls as they stand, so that they reach the screen with the chart.
  void ChartPresenting();

  // Seams, each the program's own unless a test replaces it: the folder a worksheet goes
  // into (the desktop's folder dialog), and the word a new task's number comes from.
  std::function<std::optional<std::string>()> ChooseFolder;
  std::function<std::uint32_t()> RandomWord;

  const teacher::TeacherStrip& Logic() const { return strip_; }

 private:
  void BuildLayout();
  void AttachHandlers();
  // Each slider that stands elsewhere, set through its change handler.
  void MoveSlidersTo(const model::SliderPositions& target);
  // After a task was set or ended: the picture under the model, the texts and the buttons.
  void TaskChanged();
  void ShowButtons();

  // What the strip last showed its numbers and the overlay for. A composition presents more
  // than once (the model alone: the plane frame, then the finished chart); the meter scores
  // once for each state of the controls.
  struct Shown {
    model::SliderPositions positions;
    bool modelOn = true;
    char separator = '.';
    teacher::GeometryLayers layers;
    int task = 0;  // 0 while no task is set

    friend bool operator==(const Shown&, const Shown&) = default;
  };

  TForm1& form_;
  teacher::TeacherStrip strip_;
  teacher::GeometryLayers layers_;
  std::optional<Shown> shown_;
  // Joined when the strip goes: a fit cannot be stopped halfway, so a window closed in the
  // first seconds waits for it. (A std::thread joined by hand: the browser build's C++ library
  // has no std::jthread, and it starts no thread at all.)
  std::thread preparing_;
};
