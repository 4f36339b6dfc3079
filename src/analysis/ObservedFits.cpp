// The observed ellipses' scorers and fits, made once.
#include "analysis/ObservedFits.h"

namespace analysis {

// The first caller builds each colour's scorer; std::call_once makes concurrent callers wait until
// it exists, and later calls return the kept one.
const StrokeScorer& ObservedFits::Scorer(ObservedColour colour) {
  PerColour& c = Of(colour);
  std::call_once(c.scorerMade, [&] { c.scorer.emplace(MakeScorer(picture_, colour)); });
  return *c.scorer;
}

const FitResult& ObservedFits::Fit(ObservedColour colour) {
  PerColour& c = Of(colour);
  const StrokeScorer& scorer = Scorer(colour);
  // The fit runs once per colour from no start, using that colour's kept scorer.
  std::call_once(c.fitMade, [&] { c.fit.emplace(FitStroke(scorer, std::nullopt)); });
  return *c.fit;
}

}  // namespace analysis
