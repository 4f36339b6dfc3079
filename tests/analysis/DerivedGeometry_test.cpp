// Thiele-Innes constants, the apparent ellipse and its focus, and the way back to the elements.
#include "analysis/DerivedGeometry.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "analysis/ConicFit.h"
#include "analysis/Ellipse.h"
#include "analysis/ModelCurve.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace analysis {
namespace {

struct OrbitCase {
  const char* name;
  model::SliderPositions positions;
};

// Inclined, face-on, seen from behind, edge-on, a circle, and the ends of the node slider.
const OrbitCase kOrbits[] = {
    {"blue tip fit", {591, 248, 3292, 1363, 454}},
    {"red tip fit", {591, 502, 1492, 1363, 454}},
    {"design", {591, 270, 0, 550, 0}},
    {"face-on", {300, 200, 900, 0, 0}},
    {"from behind, node -90", {100, 550, 3599, 1800, -900}},
    {"edge-on", {591, 270, 450, 900, -300}},
    {"circle", {0, 270, 900, 0, 0}},
    {"node 90, steep", {950, 120, 2222, 1111, 900}},
};

// The textbook constants, with the angles taken from the displayed slider values: this model
// stores the periastron angle as 180 degrees minus the displayed one, and measures the node
// from +x towards +y (downward), so the textbook's x and y become the chart's right and down.
ThieleInnes Textbook(const model::SliderPositions& p) {
  const double degree = std::numbers::pi / 180;
  const double a = p.SemiMajorAxis / 100.0;
  const double w = (180 - p.PeriastronAngle / 10.0) * degree;
  const double i = p.Inclination / 10.0 * degree;
  const double node = p.NodeAngle / 10.0 * degree;
  using std::cos, std::sin;
  return {a * (cos(w) * cos(node) - sin(w) * sin(node) * cos(i)),
          a * (cos(w) * sin(node) + sin(w) * cos(node) * cos(i)),
          a * (-sin(w) * cos(node) - cos(w) * sin(node) * cos(i)),
          a * (-sin(w) * sin(node) + cos(w) * cos(node) * cos(i))};
}

TEST(ThieleInnes, MatchTheTextbookFormulasWithTheModelsConventions) {
  for (const OrbitCase& c : kOrbits) {
    SCOPED_TRACE(c.name);
    const ThieleInnes got = ThieleInnesOf(model::ElementsFromPositions(c.positions));
    const ThieleInnes want = Textbook(c.positions);
    EXPECT_NEAR(got.A, want.A, 1e-12);
    EXPECT_NEAR(got.B, want.B, 1e-12);
    EXPECT_NEAR(got.F, want.F, 1e-12);
    EXPECT_NEAR(got.G, want.G, 1e-12);
  }
}

TEST(ThieleInnes, PlaceEveryPointWhereTheModelsProjectionPutsIt) {
  for (const OrbitCase& c : kOrbits) {
    SCOPED_TRACE(c.name);
    const model::TOrbitElements elements = model::ElementsFromPositions(c.positions);
    const ThieleInnes k = ThieleInnesOf(elements);
    const model::Projection projection(elements);
    const double e = elements.Eccentricity, ae = elements.SemiMajorAxis * e;
    for (const double E : {0.0, 0.7, 1.9, 3.3, 5.1}) {
      SCOPED_TRACE(E);
      const model::ApparentOffset offset = projection.ProjectOrbitPoint(model::EllipsePoint(elements, E));
      const double X = std::cos(E) - e, Y = std::sqrt(1 - e * e) * std::sin(E);
      EXPECT_NEAR(offset.u - ae, k.A * X + k.F * Y, 1e-12);
      EXPECT_NEAR(offset.v, k.B * X + k.G * Y, 1e-12);
    }
  }
}

TEST(ApparentEllipse, HoldsEverySampleOfTheModelCurve) {
  for (const OrbitCase& c : kOrbits) {
    SCOPED_TRACE(c.name);
    const model::TOrbitElements elements = model::ElementsFromPositions(c.positions);
    const Ellipse ellipse = ApparentEllipse(elements);
    EXPECT_GE(ellipse.semiMajor, ellipse.semiMinor);
    EXPECT_GE(ellipse.directionDegrees, 0);
    EXPECT_LT(ellipse.directionDegrees, 180);
    for (const Vector2& p : ModelCurve(elements, 360)) ASSERT_LT(DistanceToEllipse(ellipse, p), 1e-8) << p.x << "," << p.y;
  }
}

TEST(ApparentEllipse, AgreesWithAConicThroughTheModelCurve) {
  for (const OrbitCase& c : kOrbits) {
    const model::TOrbitElements elements = model::ElementsFromPositions(c.positions);
    const Ellipse ellipse = ApparentEllipse(elements);
    if (ellipse.semiMinor < 1) continue;  // a conic through a segment is no ellipse
    SCOPED_TRACE(c.name);
    std::vector<WeightedPixel> points;
    for (const Vector2& p : ModelCurve(elements, 500)) points.push_back({p.x, p.y, 1});
    const Ellipse conic = FitConic(points);
    EXPECT_NEAR(ellipse.centre.x, conic.centre.x, 1e-6);
    EXPECT_NEAR(ellipse.centre.y, conic.centre.y, 1e-6);
    EXPECT_NEAR(ellipse.semiMajor, conic.semiMajor, 1e-6);
    EXPECT_NEAR(ellipse.semiMinor, conic.semiMinor, 1e-6);
    if (ellipse.semiMajor - ellipse.semiMinor > 1e-3) {  // a circle has no direction
      EXPECT_NEAR(std::remainder(ellipse.directionDegrees - conic.directionDegrees, 180.0), 0, 1e-6);
    }
  }
}

// Values: the documented conics fitted to the pixels of each colour in the observed-orbits
// picture (picture pixels, degrees from +x towards +y).
struct TableCase {
  const char* name;
  model::SliderPositions positions;
  double centreX, centreY, semiMajor, semiMinor, directionDegrees;
};
const TableCase kTable[] = {
    {"blue, Vorkan A", {591, 248, 3292, 1363, 454}, 566.2, 370.8, 143.3, 89.8, 33.8},
    {"red, Vorkan B", {591, 502, 1492, 1363, 454}, 335.6, 277.5, 290.6, 182.1, 33.8},
};

TEST(ApparentEllipse, MatchesTheDocumentedConicsOfThePicture) {
  for (const TableCase& c : kTable) {
    SCOPED_TRACE(c.name);
    const DerivedQuantities d = Derive(model::ElementsFromPositions(c.positions));
    EXPECT_NEAR(d.apparent.centre.x, c.centreX, 1.0);
    EXPECT_NEAR(d.apparent.centre.y, c.centreY, 1.0);
    EXPECT_NEAR(d.apparent.semiMajor, c.semiMajor, 1.0);
    EXPECT_NEAR(d.apparent.semiMinor, c.semiMinor, 1.0);
    EXPECT_NEAR(d.apparent.directionDegrees, c.directionDegrees, 0.5);
  }
}

struct FocusCase {
  const char* name;
  model::SliderPositions positions;
  model::Pixel focusPixel;
  bool faceOn;
};

// Values: the focus column moves off 670 for a few e, a pairs where the two ways of forming
// 60 a e fall on opposite sides of a rounding tie (e 0.02 with a 3.75, e 0.105 with a 5).
const FocusCase kFoci[] = {
    {"tip fit", {591, 248, 3292, 1363, 454}, {670, 370}, false},
    {"face-on", {591, 270, 1234, 0, 321}, {670, 370}, true},
    {"from behind", {591, 270, 1234, 1800, -321}, {670, 370}, true},
    {"column 669", {20, 375, 0, 550, 0}, {669, 370}, false},
    {"column 671", {105, 500, 0, 550, 0}, {671, 370}, false},
};

TEST(Derive, FocusPixelAndTheOffsetThatRevealsTheInclination) {
  for (const FocusCase& c : kFoci) {
    SCOPED_TRACE(c.name);
    const DerivedQuantities d = Derive(model::ElementsFromPositions(c.positions));
    EXPECT_EQ(d.focusPixel, c.focusPixel);
    // The apparent focus lies on the major axis, sqrt(a^2 - b^2) from the centre.
    const Ellipse& e = d.apparent;
    const double focal = std::sqrt(e.semiMajor * e.semiMajor - e.semiMinor * e.semiMinor);
    EXPECT_NEAR(std::hypot(d.apparentFocus.x - e.centre.x, d.apparentFocus.y - e.centre.y), focal, 1e-9);
    EXPECT_NEAR(d.focusOffsetPixels, std::hypot(d.apparentFocus.x - model::kObservedOrbitsFocusX,
                                                d.apparentFocus.y - model::kObservedOrbitsFocusY),
                1e-9);
    if (c.faceOn) EXPECT_LT(d.focusOffsetPixels, 1e-9);
    else EXPECT_GT(d.focusOffsetPixels, 1.0);
  }
}

// Slider units for elements, the periastron angle as displayed, in 0 .. 3600; a node of -90
// degrees, the same as +90 with the periastron turned by 180, is written as +90.
std::array<double, 5> Tenths(const model::TOrbitElements& o) {
  const double toTenths = 1800 / std::numbers::pi;
  double w = 1800 - o.PeriastronAngle * toTenths, node = o.NodeAngle * toTenths;
  if (node < -900 + 1e-6) {
    node += 1800;
    w += 1800;
  }
  w = std::fmod(w, 3600.0);
  if (w < 0) w += 3600;
  return {o.Eccentricity * 1000, o.SemiMajorAxis * 100, w, o.Inclination * toTenths, node};
}

TEST(OrbitsForApparentEllipse, GiveBackTheOrbitAndItsTwinRunTheOtherWay) {
  for (const OrbitCase& c : kOrbits) {
    const model::TOrbitElements elements = model::ElementsFromPositions(c.positions);
    const Ellipse ellipse = ApparentEllipse(elements);
    // Face-on the node is not defined, edge-on the ellipse is a segment, a circle has no
    // periastron: these cannot be inverted.
    if (c.positions.Inclination % 900 == 0 || c.positions.Eccentricity == 0) continue;
    SCOPED_TRACE(c.name);
    const auto orbits = OrbitsForApparentEllipse(ellipse, {model::kObservedOrbitsFocusX, model::kObservedOrbitsFocusY});
    const auto p = model::AsArray(c.positions);
    const std::array<double, 5> twin{double(p[0]), double(p[1]), double((3600 - p[2]) % 3600), double(1800 - p[3]),
                                     double(p[4])};
    const std::array<double, 5> same{double(p[0]), double(p[1]), double(p[2] % 3600), double(p[3]), double(p[4])};
    int matches = 0, twins = 0;
    for (const model::TOrbitElements& orbit : orbits) {
      const auto t = Tenths(orbit);
      bool isSame = true, isTwin = true;
      for (int k = 0; k < 5; ++k) {
        const double period = k == 2 ? 3600 : 1e9;
        isSame = isSame && std::fabs(std::remainder(t[k] - same[k], period)) < 1e-6;
        isTwin = isTwin && std::fabs(std::remainder(t[k] - twin[k], period)) < 1e-6;
      }
      matches += isSame;
      twins += isTwin;
    }
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(twins, 1);
  }
}

TEST(OrbitFromThieleInnes, BringsTheNodeIntoTheSlidersRange) {
  // Node 120 degrees is the twin of node -60 degrees with the periastron turned by 180.
  model::TOrbitElements turned;
  turned.SemiMajorAxis = 3;
  turned.PeriastronAngle = 0.4;
  turned.Inclination = 1.1;
  turned.NodeAngle = 120 * std::numbers::pi / 180;
  const model::TOrbitElements back = OrbitFromThieleInnes(ThieleInnesOf(turned));
  EXPECT_NEAR(back.SemiMajorAxis, 3, 1e-12);
  EXPECT_NEAR(back.Inclination, 1.1, 1e-12);
  EXPECT_NEAR(back.NodeAngle, -60 * std::numbers::pi / 180, 1e-12);
  EXPECT_NEAR(back.PeriastronAngle, 0.4 - std::numbers::pi, 1e-12);
}

TEST(Derive, BothFociThePeriastronAndTheSenseOfMotion) {
  for (const OrbitCase& c : kOrbits) {
    const model::TOrbitElements elements = model::ElementsFromPositions(c.positions);
    const DerivedQuantities d = Derive(elements);
    if (d.apparent.semiMinor < 1 || c.positions.Eccentricity == 0) continue;  // a segment; a circle's periastron
    SCOPED_TRACE(c.name);
    // The two foci lie either side of the centre, the other one no nearer the centre of mass.
    EXPECT_NEAR(d.apparentFocus.x + d.otherFocus.x, 2 * d.apparent.centre.x, 1e-9);
    EXPECT_NEAR(d.apparentFocus.y + d.otherFocus.y, 2 * d.apparent.centre.y, 1e-9);
    EXPECT_GE(std::hypot(d.otherFocus.x - 490, d.otherFocus.y - 340), d.focusOffsetPixels);
    // The periastron is the model curve's first sample, and the curve runs on from it the way
    // the motion points; the twin runs through the same point the other way.
    const std::vector<Vector2> curve = ModelCurve(elements, 7200);
    EXPECT_NEAR(d.periastron.x, curve[0].x, 1e-9);
    EXPECT_NEAR(d.periastron.y, curve[0].y, 1e-9);
    const double stepX = curve[1].x - curve[0].x, stepY = curve[1].y - curve[0].y;
    const double step = std::hypot(stepX, stepY);
    EXPECT_NEAR(d.motionAtPeriastron.x, stepX / step, 1e-3);
    EXPECT_NEAR(d.motionAtPeriastron.y, stepY / step, 1e-3);
    const DerivedQuantities twin = Derive(model::ElementsFromPositions(
        {c.positions.Eccentricity, c.positions.SemiMajorAxis, 3600 - c.positions.PeriastronAngle,
         1800 - c.positions.Inclination, c.positions.NodeAngle}));
    EXPECT_NEAR(twin.periastron.x, d.periastron.x, 1e-9);
    EXPECT_NEAR(twin.periastron.y, d.periastron.y, 1e-9);
    EXPECT_NEAR(twin.motionAtPeriastron.x, -d.motionAtPeriastron.x, 1e-9);
    EXPECT_NEAR(twin.motionAtPeriastron.y, -d.motionAtPeriastron.y, 1e-9);
  }
}

}  // namespace
}  // namespace analysis
