// The score of a model against the observed-orbits picture: its centre line, both directions,
// and how it answers a slider moving away from the fit.
#include "analysis/StrokeScorer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "analysis/Ellipse.h"
#include "analysis/ModelCurve.h"
#include "analysis/ObservedStroke.h"
#include "assets/Pictures.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace analysis {
namespace {

// The positions the picture's two ellipses were drawn for (the tip panel's angles, with the
// semi-major axes of Vorkan A and Vorkan B).
constexpr model::SliderPositions kBlueFit{591, 248, 3292, 1363, 454};
constexpr model::SliderPositions kRedFit{591, 502, 1492, 1363, 454};

struct ColourCase {
  ObservedColour colour;
  model::SliderPositions fit;
};
const ColourCase kColours[] = {{ObservedColour::Blue, kBlueFit}, {ObservedColour::Red, kRedFit}};

class ScoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    picture_ = new chart::Picture(assets::ObservedOrbits());
    blue_ = new StrokeScorer(ExtractStroke(*picture_, ObservedColour::Blue));
    red_ = new StrokeScorer(ExtractStroke(*picture_, ObservedColour::Red));
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete blue_;
    delete red_;
  }
  static const chart::Picture& Picture() { return *picture_; }
  static const StrokeScorer& Scorer(ObservedColour c) { return c == ObservedColour::Blue ? *blue_ : *red_; }
  static Score ScoreOf(ObservedColour c, const model::SliderPositions& p) {
    return Scorer(c).Evaluate(model::ElementsFromPositions(p));
  }

 private:
  static inline chart::Picture* picture_ = nullptr;
  static inline StrokeScorer* blue_ = nullptr;
  static inline StrokeScorer* red_ = nullptr;
};

TEST_F(ScoreTest, TipFitsCoverTheirEllipsesWellWithinHalfAPixelBothWays) {
  for (const ColourCase& c : kColours) {
    SCOPED_TRACE(ColourName(c.colour));
    const Score s = ScoreOf(c.colour, c.fit);
    EXPECT_LT(s.rms, 0.5);
    EXPECT_LT(s.modelToStroke.rms, 0.5);
    EXPECT_LT(s.strokeToModel.rms, 0.5);
    // Nowhere near a pixel, the crossings of the two ellipses included, where one colour
    // hides the other.
    EXPECT_LT(s.max, 0.3);
    EXPECT_NEAR(s.rms * s.rms, (s.modelToStroke.rms * s.modelToStroke.rms + s.strokeToModel.rms * s.strokeToModel.rms) / 2,
                1e-12);
    EXPECT_EQ(s.max, std::max(s.modelToStroke.max, s.strokeToModel.max));
  }
}

TEST_F(ScoreTest, EachTipFitScoresBadlyAgainstTheOtherColour) {
  EXPECT_GT(ScoreOf(ObservedColour::Red, kBlueFit).rms, 50);
  EXPECT_GT(ScoreOf(ObservedColour::Blue, kRedFit).rms, 50);
}

TEST_F(ScoreTest, GrowsAsAnySliderMovesAwayFromTheFit) {
  for (const ColourCase& c : kColours)
    for (std::size_t slider = 0; slider < model::kSliderCount; ++slider)
      for (const int direction : {-1, 1}) {
        SCOPED_TRACE(::testing::Message() << ColourName(c.colour) << " slider " << slider << " direction " << direction);
        double previous = ScoreOf(c.colour, c.fit).rms;
        for (int steps = 1; steps <= 4; ++steps) {
          auto p = model::AsArray(c.fit);
          p[slider] += direction * steps;
          const double value = ScoreOf(c.colour, model::FromArray(p)).rms;
          EXPECT_GT(value, previous) << steps << " steps";
          previous = value;
        }
      }
}

TEST_F(ScoreTest, AStrokeCoveringHalfTheModelScoresBadlyThroughTheModelsSide) {
  // Vorkan A's ellipse with its right half wiped out: the model still runs along every pixel
  // that is left, but half of it has no stroke near.
  chart::Picture half = Picture();
  for (int y = 0; y < half.Height; ++y)
    for (int x = 567; x < half.Width; ++x) {
      std::uint32_t& pixel = half.Pixels[static_cast<std::size_t>(y) * half.Width + x];
      if ((pixel & 0xFF) == 0xFF && (pixel >> 16 & 0xFF) == (pixel >> 8 & 0xFF)) pixel = 0xFFFFFFFFu;
    }
  const Score s = StrokeScorer(ExtractStroke(half, ObservedColour::Blue)).Evaluate(model::ElementsFromPositions(kBlueFit));
  EXPECT_LT(s.strokeToModel.rms, 0.1);
  EXPECT_GT(s.modelToStroke.max, 50);
  EXPECT_GT(s.rms, 5);
}

TEST_F(ScoreTest, ASpeckOfColourIsNoStroke) {
  chart::Picture specked = Picture();
  specked.Pixels[static_cast<std::size_t>(500) * specked.Width + 700] = 0xFFFF6464u;  // (255, 100, 100), far from both
  const ObservedStroke stroke = ExtractStroke(specked, ObservedColour::Red);
  for (const StrokePoint& p : stroke.centreLine) ASSERT_GT(std::hypot(p.x - 700, p.y - 500), 50);
  EXPECT_LT(StrokeScorer(stroke).Evaluate(model::ElementsFromPositions(kRedFit)).max, 1.0);
}

// --- The centre line from strokes drawn here, with other anti-aliasing than the picture's.

using Profile = double (*)(double distance);

// A white picture with the model curve for these positions drawn in pure tones of the colour,
// each pixel covered as the profile gives for its distance from the curve.
chart::Picture DrawnOrbit(const model::SliderPositions& positions, ObservedColour colour, Profile profile) {
  const model::TOrbitElements elements = model::ElementsFromPositions(positions);
  const model::Projection projection(elements);
  const double ae = elements.SemiMajorAxis * elements.Eccentricity;
  std::vector<Vector2> curve;
  for (int k = 0; k <= 8192; ++k) {
    const model::ApparentOffset o =
        projection.ProjectOrbitPoint(model::EllipsePoint(elements, 2 * std::numbers::pi * k / 8192));
    curve.push_back({490 + 60 * (o.u - ae), 340 + 60 * o.v});
  }
  chart::Picture picture;
  picture.Width = 800;
  picture.Height = 570;
  picture.Pixels.assign(800 * 570, 0xFFFFFFFFu);
  std::vector<double> coverage(picture.Pixels.size(), 0);
  for (std::size_t k = 1; k < curve.size(); ++k) {
    const Vector2 a = curve[k - 1], b = curve[k];
    for (int y = int(std::floor(std::min(a.y, b.y))) - 3; y <= int(std::ceil(std::max(a.y, b.y))) + 3; ++y)
      for (int x = int(std::floor(std::min(a.x, b.x))) - 3; x <= int(std::ceil(std::max(a.x, b.x))) + 3; ++x) {
        if (x < 0 || y < 0 || x >= 800 || y >= 570) continue;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        double& c = coverage[static_cast<std::size_t>(y) * 800 + x];
        c = std::max(c, profile(std::hypot(x - a.x - t * dx, y - a.y - t * dy)));
      }
  }
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    const std::uint32_t k = static_cast<std::uint32_t>(std::lround(255 * (1 - coverage[i])));
    if (k < 255)
      picture.Pixels[i] = colour == ObservedColour::Red ? 0xFFFF0000u | k << 8 | k : 0xFF0000FFu | k << 16 | k << 8;
  }
  return picture;
}

TEST(StrokeCentreLine, DoesNotDependOnHowTheStrokeWasAntiAliased) {
  struct ProfileCase {
    const char* name;
    Profile profile;
  };
  const ProfileCase profiles[] = {
      {"tent one pixel each side", [](double d) { return std::max(0.0, 1 - d); }},
      {"tent 1.5 pixels each side", [](double d) { return std::max(0.0, 1 - d / 1.5); }},
      {"band two pixels wide", [](double d) { return std::clamp(1.5 - d, 0.0, 1.0); }},
  };
  const ColourCase orbits[] = {{ObservedColour::Blue, kBlueFit}, {ObservedColour::Red, {400, 350, 1000, 600, -300}}};
  for (const ProfileCase& p : profiles)
    for (const ColourCase& c : orbits) {
      SCOPED_TRACE(::testing::Message() << p.name << ", " << ColourName(c.colour));
      const StrokeScorer scorer(ExtractStroke(DrawnOrbit(c.fit, c.colour, p.profile), c.colour));
      const Score s = scorer.Evaluate(model::ElementsFromPositions(c.fit));
      EXPECT_LT(s.rms, 0.1);
      EXPECT_LT(s.max, 0.3);
      auto moved = model::AsArray(c.fit);
      moved[0] += 1;  // the smallest change the sliders allow still shows
      EXPECT_GT(scorer.Evaluate(model::ElementsFromPositions(model::FromArray(moved))).rms, s.rms);
    }
}

TEST(DistanceToEllipse, MatchesTheNearestOfDenseSamples) {
  const Ellipse ellipses[] = {
      {{0, 0}, 100, 60, 30},   // inclined
      {{5, 5}, 50, 50, 0},     // a circle
      {{0, 0}, 80, 0, 120},    // edge-on: a segment
      {{-3, 2}, 200, 3, 10},   // almost a segment
  };
  for (const Ellipse& e : ellipses) {
    SCOPED_TRACE(::testing::Message() << e.semiMajor << " x " << e.semiMinor);
    const double angle = e.directionDegrees * std::numbers::pi / 180;
    std::vector<Vector2> samples;
    for (int k = 0; k < 100000; ++k) {
      const double t = 2 * std::numbers::pi * k / 100000, u = e.semiMajor * std::cos(t), v = e.semiMinor * std::sin(t);
      samples.push_back({e.centre.x + u * std::cos(angle) - v * std::sin(angle),
                         e.centre.y + u * std::sin(angle) + v * std::cos(angle)});
    }
    std::vector<Vector2> points{e.centre};
    for (double x = -230; x <= 230; x += 41)
      for (double y = -170; y <= 170; y += 37) points.push_back({x, y});
    // On the major axis inside the evolute, where the nearest points leave the axis.
    for (const double along : {10.0, -25.0, 40.0})
      points.push_back({e.centre.x + along * std::cos(angle), e.centre.y + along * std::sin(angle)});
    for (const Vector2& p : points) {
      double nearest = 1e300;
      for (const Vector2& s : samples) nearest = std::min(nearest, std::hypot(s.x - p.x, s.y - p.y));
      const double got = DistanceToEllipse(e, p);
      EXPECT_LE(got, nearest + 1e-9) << p.x << "," << p.y;
      EXPECT_GE(got, nearest - 0.01) << p.x << "," << p.y;
    }
  }
}

TEST(ModelCurve, RunsThroughTheChartsOwnPixels) {
  const model::TOrbitElements elements = model::ElementsFromPositions(kBlueFit);
  const std::vector<Vector2> curve = ModelCurve(elements, 4);  // E = 0, pi/2, pi, 3 pi/2
  ASSERT_EQ(curve.size(), 4u);
  // The chart rounds each offset to a pixel, and its column origin X0 once more.
  const model::OrbitPixels pixels = model::ComputeOrbitPixels(elements);
  EXPECT_NEAR(curve[0].x + 180, pixels.start.x, 1.0);
  EXPECT_NEAR(curve[0].y + 30, pixels.start.y, 0.5);
  EXPECT_NEAR(curve[2].x + 180, pixels.apastron.x, 1.0);
  EXPECT_NEAR(curve[2].y + 30, pixels.apastron.y, 0.5);
}

}  // namespace
}  // namespace analysis
