// The fit meter: how well the model covers each drawn ellipse, as numbers, a grade and a bar.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/StrokeScorer.h"
#include "chart/Colour.h"
#include "model/OrbitElements.h"

namespace teacher {

// By the RMS distance in pixels. Below half a pixel the model's line lies on the drawn one:
// one slider step of the semi-major axis already costs about that much. Within a few pixels
// the two lines touch along most of the ellipse, and the last steps are a matter of patience.
enum class FitGrade { OnTheLine, Close, Far };
inline constexpr double kOnTheLinePixels = 0.5;
inline constexpr double kClosePixels = 3.0;

FitGrade GradeOf(double rmsPixels);

// The meter's bar is full for a perfect fit and half full at this RMS: a falling curve that
// still moves visibly between 50 pixels (a model far off) and a tenth of a pixel.
inline constexpr double kHalfBarPixels = 5.0;

// On the strip's grey (85, 85, 85): green, amber and a light red, each bright enough to read
// beside white text, and told apart by the grade's words as well as by hue.
inline constexpr chart::TColor kOnTheLineColour = chart::RGB(60, 200, 60);
inline constexpr chart::TColor kCloseColour = chart::RGB(240, 190, 40);
inline constexpr chart::TColor kFarColour = chart::RGB(240, 100, 80);

// One drawn ellipse's line of the meter. The numbers are the Score of vorkan-chart --score,
// shown with its decimals: pixels with 2, arcseconds (60 pixels each) with 4.
struct MeterLine {
  std::string caption;  // "Vorkan A (blau)"
  analysis::Score score;
  std::string rmsText;  // "RMS 0,02 px (0,0004″)"
  std::string maxText;  // "max 0,07 px (0,0012″)"
  FitGrade grade = FitGrade::Far;
  std::string gradeText;  // "liegt auf der Linie"
  double barFraction = 0;  // 0 .. 1 of the bar's length
  chart::TColor barColour = kFarColour;
};

struct MeterReading {
  // With the model switched off there is nothing to score: the notice says so, and no line
  // keeps numbers of a model no longer shown.
  bool modelOn = true;
  std::string notice;
  std::vector<MeterLine> lines;
};

inline constexpr const char* kModelOffNotice = "Modell ausgeschaltet: keine Passung zu messen.";

// Scores the model against each of its strokes with the scorer's full detail, as
// vorkan-chart --score does. The scorers must outlive the meter.
class FitMeter {
 public:
  void Add(std::string caption, const analysis::StrokeScorer& scorer);

  MeterReading Read(const model::TOrbitElements& elements, bool modelOn, char decimalSeparator) const;

 private:
  std::vector<std::pair<std::string, const analysis::StrokeScorer*>> strokes_;
};

// The parts of one line, for a score already computed.
MeterLine MeterLineFor(std::string caption, const analysis::Score& score, char decimalSeparator);

}  // namespace teacher
