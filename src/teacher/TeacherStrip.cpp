// The teacher strip's logic over the analysis library.
#include "teacher/TeacherStrip.h"

#include <stdexcept>

#include "analysis/Fit.h"
#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "analysis/Worksheet.h"

namespace teacher {

namespace {

// Only spaces and tabs are trimmed, and only at the two ends; an all-blank field comes back as an
// empty view, which ParseTaskNumber then judges like any other text.
std::string_view WithoutBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

TeacherStrip::TeacherStrip(analysis::ObservedFits& fits, const chart::Picture& observedOrbits,
                           const chart::Picture& captionFont)
    : fits_(fits), observedOrbits_(observedOrbits), captionFont_(captionFont) {}

// Both results are dropped here: the calls exist only so that fits_ does the slow work now, on
// whatever thread calls this, rather than at the first button press.
void TeacherStrip::Prepare() {
  fits_.Fit(analysis::ObservedColour::Blue);
  fits_.Fit(analysis::ObservedColour::Red);
}

// A fresh FitMeter is built on every call, so starting or ending a task changes the very next
// reading with nothing else to reset: one line for the task's target while a task is set,
// otherwise blue then red from fits_.
MeterReading TeacherStrip::Meter(const model::TOrbitElements& elements, bool modelOn, char decimalSeparator) {
  FitMeter meter;
  if (task_) {
    meter.Add(analysis::TaskCaption(task_->number) + " (gr\u00FCn)", task_->scorer);
  } else {
    meter.Add("Vorkan A (blau)", fits_.Scorer(analysis::ObservedColour::Blue));
    meter.Add("Vorkan B (rot)", fits_.Scorer(analysis::ObservedColour::Red));
  }
  return meter.Read(elements, modelOn, decimalSeparator);
}

// Only the slider positions of the library's fit are handed on; on first use this waits for the
// fit if Prepare has not finished it.
model::SliderPositions TeacherStrip::FitPositions(analysis::ObservedColour colour) {
  return fits_.Fit(colour).positions;
}

int TeacherStrip::TaskNumber() const {
  if (!task_) throw std::logic_error("no task is set");
  return task_->number;
}

model::SliderPositions TeacherStrip::TaskSolution() const {
  if (!task_) throw std::logic_error("no task is set");
  return task_->positions;
}

const chart::Picture& TeacherStrip::TargetPicture() const {
  if (!task_) throw std::logic_error("no task is set");
  return task_->target;
}

// Everything is built before task_ is touched, so if the number is rejected or a later step
// throws, task_ still holds the previous task or none. The Task is stored const, so its number,
// solution, target and scorer stay together unchanged until the next StartTask or EndTask.
void TeacherStrip::StartTask(int taskNumber) {
  const model::SliderPositions positions = analysis::TaskPositions(taskNumber);  // checks the number
  chart::Picture target = analysis::TargetPicture(positions, observedOrbits_);
  analysis::StrokeScorer scorer = analysis::TargetScorer(target);
  task_ = std::make_unique<const Task>(Task{taskNumber, positions, std::move(target), std::move(scorer)});
}

// A valid number replaces any running task; a refused text leaves the current task as it was and
// returns the hint.
std::optional<std::string> TeacherStrip::StartTaskFromField(std::string_view text) {
  const std::optional<int> number = analysis::ParseTaskNumber(WithoutBlanks(text));
  if (!number) return std::string(kTaskNumberHint);
  StartTask(*number);
  return std::nullopt;
}

int TeacherStrip::NewTask(std::uint32_t word) {
  const int number = analysis::TaskNumberFromWord(word);
  StartTask(number);
  return number;
}

void TeacherStrip::EndTask() { task_.reset(); }

// With no task this gives an empty line, where the other task accessors throw.
std::string TeacherStrip::TaskText() const {
  if (!task_) return {};
  return analysis::TaskCaption(task_->number) + ": die gr\u00FCne Bahn ist das Ziel.";
}

// The teacher:: qualifier is needed because the unqualified name would find this member function.
SavedWorksheet TeacherStrip::SaveWorksheet(const std::string& folder, char decimalSeparator) const {
  if (!task_) throw std::logic_error("no task is set");
  return teacher::SaveWorksheet(folder, task_->number, task_->target, captionFont_, decimalSeparator);
}

WorksheetContents TeacherStrip::Worksheet(char decimalSeparator) const {
  if (!task_) throw std::logic_error("no task is set");
  return MakeWorksheet(task_->number, task_->target, captionFont_, decimalSeparator);
}

// The list follows the field order blueFit, redFit, solution, worksheet, endTask. With no task it
// is {true, true, false, false, false}, the struct's defaults; with one it is the reverse.
StripButtons TeacherStrip::Buttons() const {
  const bool task = task_ != nullptr;
  return {!task, !task, task, task, task};
}

}  // namespace teacher
