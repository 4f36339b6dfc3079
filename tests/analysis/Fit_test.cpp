// The search for the best slider positions: recovering the picture's ellipses, its speed, its
// choice among positions the picture cannot tell apart, and the positions it moves through.
#include "analysis/Fit.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "analysis/DerivedGeometry.h"
#include "assets/Pictures.h"
#include "model/OrbitElements.h"

namespace analysis {
namespace {

// The documented elements of the observed orbits: e 0.591, i 136.3 degrees, node 45.4 degrees;
// Vorkan A (blue) with the periastron slider at 329.2 degrees and a = 2.48", Vorkan B (red) at
// 149.2 and 5.02".
struct DrawnCase {
  ObservedColour colour;
  model::SliderPositions drawn;
  model::SliderPositions twin;  // the same curve run the other way: 360 - w, 180 - i
};
bool InRange(const model::SliderPositions& p) {
  const auto values = model::AsArray(p);
  for (std::size_t k = 0; k < model::kSliderCount; ++k)
    if (values[k] < model::kSliderRanges[k].Min || values[k] > model::kSliderRanges[k].Max) return false;
  return true;
}

const DrawnCase kDrawn[] = {
    {ObservedColour::Blue, {591, 248, 3292, 1363, 454}, {591, 248, 308, 437, 454}},
    {ObservedColour::Red, {591, 502, 1492, 1363, 454}, {591, 502, 2108, 437, 454}},
};

bool WithinOneStep(const model::SliderPositions& p, const model::SliderPositions& q) {
  const auto a = model::AsArray(p), b = model::AsArray(q);
  for (std::size_t k = 0; k < a.size(); ++k) {
    int d = std::abs(a[k] - b[k]);
    if (k == 2) d = std::min(d, 3600 - d);
    if (d > 1) return false;
  }
  return true;
}

// The scorer of a colour of the observed-orbits picture the program carries.
StrokeScorer MakeScorer(ObservedColour colour) { return analysis::MakeScorer(assets::ObservedOrbits(), colour); }

// The positions, for the messages.
std::string PositionsText(const model::SliderPositions& p) {
  return ::testing::PrintToString(model::AsArray(p));
}

bool Lists(const FitResult& fit, const model::SliderPositions& p) {
  for (const EquivalentFit& e : fit.equivalents)
    if (e.positions == p) return true;
  return false;
}

TEST(FitStroke, RecoversBothEllipsesFromTheDefaultStartInUnderTenSeconds) {
  for (const DrawnCase& c : kDrawn) {
    SCOPED_TRACE(ColourName(c.colour));
    const auto begin = std::chrono::steady_clock::now();
    const StrokeScorer scorer = MakeScorer(c.colour);
    const FitResult fit = FitStroke(scorer, std::nullopt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The time is the native program's; under an emulator (the ARM64 build under qemu) it only
    // tells how fast the emulator is, and is recorded but not held to.
#if !VORKAN_TESTS_UNDER_EMULATOR
    EXPECT_LT(seconds, 10.0);
#endif
    RecordProperty(std::string(ColourName(c.colour)) + "Seconds", std::to_string(seconds));

    // The drawn positions or their twin, the tip panel's choice of i > 90 degrees first.
    EXPECT_TRUE(WithinOneStep(fit.positions, c.drawn)) << PositionsText(fit.positions);
    EXPECT_GT(fit.positions.Inclination, 900);
    const model::SliderPositions& p = fit.positions;
    const model::SliderPositions twin{p.Eccentricity, p.SemiMajorAxis, (3600 - p.PeriastronAngle) % 3600,
                                      1800 - p.Inclination, p.NodeAngle};
    EXPECT_TRUE(Lists(fit, twin)) << PositionsText(fit.positions);
    for (const EquivalentFit& e : fit.equivalents) EXPECT_NEAR(e.score.rms, fit.score.rms, kEqualScorePixels);
    // No worse than the positions the picture was drawn for.
    EXPECT_LE(fit.score.rms, scorer.Evaluate(model::ElementsFromPositions(c.drawn)).rms + kEqualScorePixels);
    EXPECT_LT(fit.score.rms, 0.5);
    EXPECT_FALSE(fit.localMinimum);
  }
}

TEST(FitStroke, IsDeterministic) {
  const StrokeScorer scorer = MakeScorer(ObservedColour::Blue);
  const FitResult first = FitStroke(scorer, std::nullopt);
  const FitResult second = FitStroke(scorer, std::nullopt);
  EXPECT_EQ(first.positions, second.positions);
  EXPECT_EQ(first.score.rms, second.score.rms);
  EXPECT_EQ(first.evaluations, second.evaluations);
  ASSERT_EQ(first.equivalents.size(), second.equivalents.size());
  for (std::size_t k = 0; k < first.equivalents.size(); ++k)
    EXPECT_EQ(first.equivalents[k].positions, second.equivalents[k].positions);
}

TEST(FitStroke, FromAStartReportsTheEqualFitNearestToIt) {
  struct StartCase {
    const char* name;
    ObservedColour colour;
    model::SliderPositions start;
    model::SliderPositions expected;
  };
  // A pupil's answer a few steps off either twin.
  const StartCase cases[] = {
      {"blue, near the drawn positions", ObservedColour::Blue, {585, 252, 3250, 1380, 440}, kDrawn[0].drawn},
      {"blue, near the twin", ObservedColour::Blue, {600, 240, 330, 420, 470}, kDrawn[0].twin},
      {"red, near the twin", ObservedColour::Red, {580, 520, 2000, 400, 500}, kDrawn[1].twin},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FitResult fit = FitStroke(MakeScorer(c.colour), c.start);
    EXPECT_TRUE(WithinOneStep(fit.positions, c.expected)) << PositionsText(fit.positions);
    EXPECT_FALSE(fit.equivalents.empty());
    EXPECT_FALSE(fit.localMinimum);
  }
}

TEST(FitStroke, SaysWhenTheStartLeadsIntoAWorseValley) {
  // Face-on, tiny and turned away: the descent from here settles at i = 0.
  const model::SliderPositions start{100, 100, 100, 100, -800};
  const FitResult fit = FitStroke(MakeScorer(ObservedColour::Blue), start);
  EXPECT_TRUE(WithinOneStep(fit.positions, kDrawn[0].drawn) || WithinOneStep(fit.positions, kDrawn[0].twin))
      << PositionsText(fit.positions);
  ASSERT_TRUE(fit.localMinimum);
  EXPECT_GT(fit.localMinimum->score.rms, fit.score.rms + 1);
}

TEST(ElementsFromFractionalPositions, AreTheModelsElementsAtWholePositions) {
  const model::SliderPositions cases[] = {
      {591, 248, 3292, 1363, 454}, {0, 10, 0, 0, -900}, {1000, 550, 3600, 1800, 900}, {3, 77, 1, 3, -1}, {500, 25, 1800, 900, 0}};
  for (const model::SliderPositions& p : cases) {
    SCOPED_TRACE(PositionsText(p));
    const auto w = model::AsArray(p);
    EXPECT_EQ(ElementsFromFractionalPositions({double(w[0]), double(w[1]), double(w[2]), double(w[3]), double(w[4])}),
              model::ElementsFromPositions(p));
  }
}

TEST(NormalisedPositions, TurnIntoTheSlidersRangesWithoutChangingTheCurve) {
  struct Case {
    std::array<int, 5> raw;
    model::SliderPositions normalised;
    bool sameCurve;  // clamping the eccentricity or the semi-major axis changes it
  };
  const Case cases[] = {
      {{591, 248, 3292, 1363, 454}, {591, 248, 3292, 1363, 454}, true},
      {{-200, 300, 100, 500, 0}, {200, 300, 1900, 500, 0}, true},
      {{500, 300, 3700, 500, 0}, {500, 300, 100, 500, 0}, true},
      {{500, 300, -100, 500, 0}, {500, 300, 3500, 500, 0}, true},
      {{500, 300, 3600, 500, 0}, {500, 300, 0, 500, 0}, true},
      {{500, 300, 100, -300, 0}, {500, 300, 100, 300, 0}, true},
      {{500, 300, 100, 2000, 0}, {500, 300, 100, 1600, 0}, true},
      {{500, 300, 100, 500, 950}, {500, 300, 1900, 500, -850}, true},
      {{500, 300, 100, 500, -950}, {500, 300, 1900, 500, 850}, true},
      {{1200, 300, 100, 500, 0}, {1000, 300, 100, 500, 0}, false},
      {{500, 5, 100, 500, 0}, {500, 10, 100, 500, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.raw[0] << "," << c.raw[1] << "," << c.raw[2] << "," << c.raw[3] << ","
                                      << c.raw[4]);
    const model::SliderPositions p = NormalisedPositions(c.raw);
    EXPECT_EQ(p, c.normalised);
    EXPECT_TRUE(InRange(p));
    if (!c.sameCurve) continue;
    const Ellipse before = ApparentEllipse(ElementsFromFractionalPositions(
        {double(c.raw[0]), double(c.raw[1]), double(c.raw[2]), double(c.raw[3]), double(c.raw[4])}));
    const Ellipse after = ApparentEllipse(model::ElementsFromPositions(p));
    EXPECT_NEAR(before.centre.x, after.centre.x, 1e-9);
    EXPECT_NEAR(before.centre.y, after.centre.y, 1e-9);
    EXPECT_NEAR(before.semiMajor, after.semiMajor, 1e-9);
    EXPECT_NEAR(before.semiMinor, after.semiMinor, 1e-9);
    EXPECT_NEAR(std::remainder(before.directionDegrees - after.directionDegrees, 180.0), 0, 1e-9);
  }
}

}  // namespace
}  // namespace analysis
