// The solution buttons' fits: the tip's positions, made once and kept.
#include "analysis/ObservedFits.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "assets/Pictures.h"
#include "model/OrbitElements.h"

namespace analysis {
namespace {

TEST(ObservedFits, AreTheTipsFitsMadeOnceAndKept) {
  const chart::Picture picture = assets::ObservedOrbits();
  ObservedFits fits(picture);
  struct Case {
    ObservedColour colour;
    model::SliderPositions fit;  // Values: the tip's angles with Vorkan A's and B's semi-major axes
  };
  const Case cases[] = {{ObservedColour::Blue, {591, 248, 3292, 1363, 454}},
                        {ObservedColour::Red, {591, 502, 1492, 1363, 454}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ColourName(c.colour));
    const auto begin = std::chrono::steady_clock::now();
    const FitResult& fit = fits.Fit(c.colour);
    RecordProperty(std::string(ColourName(c.colour)) + "FitSeconds",
                   std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count()));
    EXPECT_EQ(fit.positions, c.fit);
    EXPECT_EQ(&fits.Fit(c.colour), &fit);
    EXPECT_EQ(&fits.Scorer(c.colour), &fits.Scorer(c.colour));
    // The kept scorer gives the same numbers as one made afresh.
    const model::TOrbitElements elements = model::ElementsFromPositions(c.fit);
    EXPECT_EQ(fits.Scorer(c.colour).Evaluate(elements).rms, MakeScorer(picture, c.colour).Evaluate(elements).rms);
  }
}

}  // namespace
}  // namespace analysis
