// The slider positions whose model ellipse best covers one observed ellipse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/StrokeScorer.h"
#include "model/SliderPositions.h"

namespace analysis {

// Positions the picture cannot tell apart from the fit: the same curve (or one whose score
// differs by less than kEqualScorePixels) from other elements.
struct EquivalentFit {
  model::SliderPositions positions;
  Score score;
  std::string why;
};

struct ScoredPositions {
  model::SliderPositions positions;
  Score score;
};

struct FitResult {
  model::SliderPositions positions;
  Score score;
  std::vector<EquivalentFit> equivalents;
  // With a start: where the descent from it settled, when that is a worse local minimum.
  std::optional<ScoredPositions> localMinimum;
  int evaluations = 0;  // scores computed, coarse ones included
};

inline constexpr double kEqualScorePixels = 1e-6;

// Minimises Score::rms over whole slider positions within the sliders' ranges, starting from
// the orbits that the conic fitted to the stroke pixels gives and from the best cells of a
// coarse grid over the whole range, and from `start` when given (a pupil's answer, say): a
// simplex descent between whole positions, then a descent over whole neighbours.
// Deterministic. Among equally good positions it reports the one nearest the start, or without
// a start the one with the inclination above 90 degrees, as the tip panel gives it; the others
// are listed as equivalents. When the descent from the start ends in a worse valley, that
// local minimum is reported too.
FitResult FitStroke(const StrokeScorer& scorer, const std::optional<model::SliderPositions>& start);

// The elements for positions that need not be whole, by the model's own formulas (used while
// the search moves between whole positions).
model::TOrbitElements ElementsFromFractionalPositions(const std::array<double, model::kSliderCount>& positions);

// Positions turned into the sliders' ranges without changing the curve: a negative
// eccentricity is the periastron turned by 180 degrees, the inclination only enters through
// its cosine, a node beyond +-90 degrees is the twin with node and periastron both turned by
// 180 degrees, and the periastron angle goes round (3600 becomes 0). Eccentricity and
// semi-major axis are clamped.
model::SliderPositions NormalisedPositions(std::array<int, model::kSliderCount> positions);

}  // namespace analysis
