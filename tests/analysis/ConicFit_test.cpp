// The least-squares conic that gives the fit its first guess.
#include "analysis/ConicFit.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include <gtest/gtest.h>

#include "analysis/ObservedStroke.h"
#include "assets/Pictures.h"

namespace analysis {
namespace {

TEST(FitConic, RecoversAnEllipseFromWeightedPointsOnIt) {
  struct Case {
    double cx, cy, major, minor, degrees;
  };
  // The cases are the red picture ellipse's own values, a small, nearly round ellipse (5 by 4.9)
  // turned 171 degrees, and a thin one (40 by 1) standing at 90 degrees.
  const Case cases[] = {{335.6, 277.5, 290.6, 182.1, 33.8}, {10, -20, 5, 4.9, 171}, {0, 0, 40, 1, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    std::vector<WeightedPixel> points;
    const double angle = c.degrees * std::numbers::pi / 180;
    // 720 steps of pi/360 in the parameter t go once round the ellipse. The weights cycle 1, 2, 3,
    // so the fit is checked with unequal weights, which points lying exactly on the curve must not
    // disturb.
    for (int k = 0; k < 720; ++k) {
      const double t = k * std::numbers::pi / 360, u = c.major * std::cos(t), v = c.minor * std::sin(t);
      points.push_back({c.cx + u * std::cos(angle) - v * std::sin(angle), c.cy + u * std::sin(angle) + v * std::cos(angle),
                        1.0 + k % 3});
    }
    // Because the points are exact, the tolerance is 1e-6 throughout; the direction must come back
    // as given within 0 to 180 degrees, not shifted by 180.
    const Ellipse e = FitConic(points);
    EXPECT_NEAR(e.centre.x, c.cx, 1e-6);
    EXPECT_NEAR(e.centre.y, c.cy, 1e-6);
    EXPECT_NEAR(e.semiMajor, c.major, 1e-6);
    EXPECT_NEAR(e.semiMinor, c.minor, 1e-6);
    EXPECT_NEAR(e.directionDegrees, c.degrees, 1e-6);
  }
}

TEST(FitConic, RefusesWhatIsNoEllipse) {
  // Empty input and two points of weight zero must both be refused.
  EXPECT_THROW(FitConic({}), std::runtime_error);
  EXPECT_THROW(FitConic({{1, 1, 0}, {2, 2, 0}}), std::runtime_error);
  // With s = k/10 running from -2 to 2, x = ±2 cosh s and y = sinh s satisfy x²/4 - y² = 1: 82
  // points of weight 1 on both branches, whose conic is a hyperbola.
  std::vector<WeightedPixel> hyperbola;  // x^2 / 4 - y^2 = 1, both branches
  for (int k = -20; k <= 20; ++k)
    for (const double side : {-1.0, 1.0}) hyperbola.push_back({side * 2 * std::cosh(k / 10.0), std::sinh(k / 10.0), 1});
  EXPECT_THROW(FitConic(hyperbola), std::runtime_error);
}

// Values: the documented conic fits of the observed-orbits picture, one per colour.
TEST(FitConic, ThroughThePicturesStrokesGivesTheDescribedEllipses) {
  // Here the points are the picture's rasterised stroke pixels, so one pixel and half a degree are
  // allowed. The red row repeats the first synthetic case's values.
  const chart::Picture picture = assets::ObservedOrbits();
  struct Case {
    ObservedColour colour;
    double cx, cy, major, minor, degrees;
  };
  const Case cases[] = {{ObservedColour::Blue, 566.2, 370.8, 143.3, 89.8, 33.8},
                        {ObservedColour::Red, 335.6, 277.5, 290.6, 182.1, 33.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ColourName(c.colour));
    const Ellipse e = FitConic(ExtractStroke(picture, c.colour).pixels);
    EXPECT_NEAR(e.centre.x, c.cx, 1.0);
    EXPECT_NEAR(e.centre.y, c.cy, 1.0);
    EXPECT_NEAR(e.semiMajor, c.major, 1.0);
    EXPECT_NEAR(e.semiMinor, c.minor, 1.0);
    EXPECT_NEAR(e.directionDegrees, c.degrees, 0.5);
  }
}

}  // namespace
}  // namespace analysis
