// The scorers and fits of the observed-orbits picture, each made when first asked for and kept.
#pragma once

#include <mutex>
#include <optional>

#include "analysis/Fit.h"
#include "analysis/ObservedColour.h"
#include "analysis/StrokeScorer.h"
#include "chart/Picture.h"

namespace analysis {

// What the fit meter and the solution buttons need of the two observed ellipses. A scorer
// costs about 60 ms to make, a fit about a second (from no start: the fit the tip shows and
// `vorkan-chart --fit` prints, 591,248,3292,1363,454 for blue and 591,502,1492,1363,454 for
// red); both are made once, on first use, and may be asked for from any thread.
class ObservedFits {
 public:
  // The picture must outlive this object.
  explicit ObservedFits(const chart::Picture& observedOrbits) : picture_(observedOrbits) {}

  const StrokeScorer& Scorer(ObservedColour colour);
  const FitResult& Fit(ObservedColour colour);

 private:
  struct PerColour {
    std::once_flag scorerMade, fitMade;
    std::optional<StrokeScorer> scorer;
    std::optional<FitResult> fit;
  };
  PerColour& Of(ObservedColour colour) { return colour == ObservedColour::Blue ? blue_ : red_; }

  const chart::Picture& picture_;
  PerColour blue_, red_;
};

}  // namespace analysis
