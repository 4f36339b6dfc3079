// The teacher strip's state and logic, without a window: meter, solutions, twin, task, worksheet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/ObservedColour.h"
#include "analysis/ObservedFits.h"
#include "analysis/StrokeScorer.h"
#include "chart/Picture.h"
#include "model/OrbitElements.h"
#include "model/SliderPositions.h"
#include "teacher/FitMeter.h"
#include "teacher/WorksheetFiles.h"

namespace teacher {

// The strip's one-line texts.
inline constexpr const char* kTwinExplanation =
    "Zwilling: dieselbe Ellipse, in Gegenrichtung durchlaufen (\u03C9 \u2192 360\u00B0 \u2212 \u03C9, "
    "i \u2192 180\u00B0 \u2212 i).";
inline constexpr const char* kTaskNumberHint = "Aufgabennummern haben f\u00FCnf Ziffern: 10000 bis 99999.";
inline constexpr const char* kTaskEndedText = "Aufgabe beendet: wieder die Vorkan-Bahnen.";

// Which of the strip's buttons take input: the fits of the two Vorkan ellipses while no task
// is set, the task's own buttons while one is.
struct StripButtons {
  bool blueFit = true;    // "Blau einstellen"
  bool redFit = true;     // "Rot einstellen"
  bool solution = false;  // "Lösung zeigen"
  bool worksheet = false;  // "Arbeitsblatt speichern"
  bool endTask = false;   // "Aufgabe beenden"

  friend bool operator==(const StripButtons&, const StripButtons&) = default;
};

// The observed-orbits picture's ellipses are scored and fitted on first use (the scorers about
// 60 ms each, the fits about a second each) by `fits`, which may serve more than one strip; a
// task's target when the task is set (about 60 ms). Everything else is quick enough for every
// slider step.
class TeacherStrip {
 public:
  // `fits` must be those of `observedOrbits`; they and both pictures must outlive the strip.
  TeacherStrip(analysis::ObservedFits& fits, const chart::Picture& observedOrbits, const chart::Picture& captionFont);

  // Makes the two scorers and the two fits now, ahead of their first use: may be called on
  // another thread while the window starts; a button that needs a fit meanwhile waits for it.
  void Prepare();

  // Scores the model against the blue and the red ellipse, or against the task's target
  // while a task is set; says so instead with the model off.
  MeterReading Meter(const model::TOrbitElements& elements, bool modelOn, char decimalSeparator);

  // The fit the tip shows, found by the library: where "Blau einstellen" and "Rot einstellen"
  // move the sliders.
  model::SliderPositions FitPositions(analysis::ObservedColour colour);

  // --- Exercises ---
  bool TaskActive() const { return task_ != nullptr; }
  int TaskNumber() const;                      // only while a task is set
  model::SliderPositions TaskSolution() const;  // where "Lösung zeigen" moves the sliders
  // The picture the chart lays under the model in place of the observed orbits while a task
  // is set: the target in green, with the scale bar and the centre-of-mass dot.
  const chart::Picture& TargetPicture() const;

  // Sets the task of this number (kFirstTaskNumber .. kLastTaskNumber), replacing any other.
  void StartTask(int taskNumber);
  // The task field's text, blanks around it allowed: five digits set their task and give
  // nothing; anything else sets nothing and gives the line that says what a number looks like.
  std::optional<std::string> StartTaskFromField(std::string_view text);
  // "Neue Aufgabe": the task of the number this word gives (a random one in the window).
  int NewTask(std::uint32_t word);
  // "Aufgabe beenden": back to the Vorkan pictures.
  void EndTask();

  // The strip's line while a task is set: "Aufgabe 12345: die grüne Bahn ist das Ziel."
  std::string TaskText() const;

  // Writes the task's worksheet and answer key into the folder (see SaveWorksheet); throws
  // files::WriteError. Only while a task is set.
  SavedWorksheet SaveWorksheet(const std::string& folder, char decimalSeparator) const;
  // The same two files' names and bytes, for a platform that hands them to its user instead
  // of writing them (see MakeWorksheet). Only while a task is set.
  WorksheetContents Worksheet(char decimalSeparator) const;

  StripButtons Buttons() const;

 private:
  struct Task {
    int number;
    model::SliderPositions positions;
    chart::Picture target;
    analysis::StrokeScorer scorer;
  };

  analysis::ObservedFits& fits_;
  const chart::Picture& observedOrbits_;
  const chart::Picture& captionFont_;
  std::unique_ptr<const Task> task_;
};

}  // namespace teacher
