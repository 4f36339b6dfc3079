// The meter's numbers, grade and bar.
#include "teacher/FitMeter.h"

#include <algorithm>

#include "model/ChartGeometry.h"
#include "teacher/FixedText.h"

namespace teacher {

namespace {

// Pixels and arcseconds as vorkan-chart prints them ("%.2f px (%.4f\")"), the double prime
// standing for the arcseconds as in the strip's other texts.
std::string PixelsAndArcseconds(double pixels, char separator) {
  return FixedText(pixels, 2, separator) + " px (" +
         FixedText(pixels / model::kPixelsPerArcsecond, 4, separator) + "\u2033)";
}

}  // namespace

FitGrade GradeOf(double rmsPixels) {
  if (rmsPixels < kOnTheLinePixels) return FitGrade::OnTheLine;
  if (rmsPixels < kClosePixels) return FitGrade::Close;
  return FitGrade::Far;
}

MeterLine MeterLineFor(std::string caption, const analysis::Score& score, char decimalSeparator) {
  MeterLine line;
  line.caption = std::move(caption);
  line.score = score;
  line.rmsText = "RMS " + PixelsAndArcseconds(score.rms, decimalSeparator);
  line.maxText = "max " + PixelsAndArcseconds(score.max, decimalSeparator);
  line.grade = GradeOf(score.rms);
  switch (line.grade) {
    case FitGrade::OnTheLine:
      line.gradeText = "liegt auf der Linie";
      line.barColour = kOnTheLineColour;
      break;
    case FitGrade::Close:
      line.gradeText = "nah dran";
      line.barColour = kCloseColour;
      break;
    case FitGrade::Far:
      line.gradeText = "noch weit weg";
      line.barColour = kFarColour;
      break;
  }
  // A score is never negative; an infinite one (a model no pixel of which lies near the
  // stroke's map) gives an empty bar.
  line.barFraction = std::clamp(1 / (1 + std::max(score.rms, 0.0) / kHalfBarPixels), 0.0, 1.0);
  return line;
}

void FitMeter::Add(std::string caption, const analysis::StrokeScorer& scorer) {
  strokes_.emplace_back(std::move(caption), &scorer);
}

MeterReading FitMeter::Read(const model::TOrbitElements& elements, bool modelOn, char decimalSeparator) const {
  MeterReading reading;
  reading.modelOn = modelOn;
  if (!modelOn) {
    reading.notice = kModelOffNotice;
    return reading;
  }
  for (const auto& [caption, scorer] : strokes_)
    reading.lines.push_back(MeterLineFor(caption, scorer->Evaluate(elements), decimalSeparator));
  return reading;
}

}  // namespace teacher
