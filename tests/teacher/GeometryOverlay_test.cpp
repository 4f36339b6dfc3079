// The geometry overlay: where the centre, the foci, the centre of mass and the arrow lie on the
// chart, and that they sit on the model the chart draws.
#include "teacher/GeometryOverlay.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "analysis/Twin.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace teacher {
namespace {

using Kind = chart::OverlayShape::Kind;

constexpr model::SliderPositions kBlueFit{591, 248, 3292, 1363, 454};
constexpr GeometryLayers kBoth{true, true};

std::vector<chart::OverlayShape> OfKind(const chart::Overlay& overlay, Kind kind) {
  std::vector<chart::OverlayShape> shapes;
  for (const auto& s : overlay)
    if (s.kind == kind) shapes.push_back(s);
  return shapes;
}

double Distance(chart::OverlayPoint a, chart::OverlayPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The parts of the overlay by what they mean: the rings are the centre of mass (violet) and
// the two foci (orange); the orange lines cross at the centre.
struct Parts {
  chart::OverlayPoint centreOfMass, nearerFocus, otherFocus, centre;
  chart::OverlayPoint arrowTip, arrowBase;
};

Parts PartsOf(const chart::Overlay& overlay) {
  Parts parts{};
  std::vector<chart::OverlayPoint> foci;
  for (const auto& ring : OfKind(overlay, Kind::Ring))
    if (ring.colour == kCentreOfMassColour) parts.centreOfMass = ring.points[0];
  for (const auto& ring : OfKind(overlay, Kind::Ring))
    if (ring.colour == kApparentEllipseColour) foci.push_back(ring.points[0]);
  EXPECT_EQ(foci.size(), 2u);
  if (foci.size() == 2) {
    const bool firstNearer = Distance(foci[0], parts.centreOfMass) <= Distance(foci[1], parts.centreOfMass);
    parts.nearerFocus = firstNearer ? foci[0] : foci[1];
    parts.otherFocus = firstNearer ? foci[1] : foci[0];
  }
  for (const auto& line : OfKind(overlay, Kind::Line))
    if (line.colour == kApparentEllipseColour && line.points[0].y == line.points[1].y)
      parts.centre = {(line.points[0].x + line.points[1].x) / 2, line.points[0].y};
  const auto arrows = OfKind(overlay, Kind::Polygon);
  if (arrows.size() == 1 && arrows[0].points.size() == 3) {
    parts.arrowTip = arrows[0].points[0];
    parts.arrowBase = {(arrows[0].points[1].x + arrows[0].points[2].x) / 2,
                       (arrows[0].points[1].y + arrows[0].points[2].y) / 2};
  }
  return parts;
}

// From a point to the segment a-b.
double DistanceToSegment(chart::OverlayPoint p, chart::OverlayPoint a, chart::OverlayPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return Distance(p, {a.x + t * dx, a.y + t * dy});
}

TEST(GeometryOverlay, IsEmptyWithBothLayersOffOrTheModelOff) {
  const model::TOrbitElements elements = model::ElementsFromPositions(kBlueFit);
  EXPECT_TRUE(GeometryOverlay(elements, GeometryLayers{}, true).empty());
  EXPECT_TRUE(GeometryOverlay(elements, kBoth, false).empty());
  EXPECT_EQ(GeometryLayers{}, (GeometryLayers{false, false}));  // both off at start
}

TEST(GeometryOverlay, EachLayerDrawsOnlyItsOwnShapes) {
  const model::TOrbitElements elements = model::ElementsFromPositions(kBlueFit);
  const chart::Overlay foci = GeometryOverlay(elements, {true, false}, true);
  EXPECT_EQ(OfKind(foci, Kind::Polygon).size(), 0u);
  EXPECT_EQ(OfKind(foci, Kind::Ring).size(), 3u);
  const chart::Overlay motion = GeometryOverlay(elements, {false, true}, true);
  ASSERT_EQ(motion.size(), 1u);
  EXPECT_EQ(motion[0].kind, Kind::Polygon);
  EXPECT_EQ(motion[0].colour, kMotionColour);
  EXPECT_EQ(GeometryOverlay(elements, kBoth, true).size(), foci.size() + motion.size());
}

TEST(GeometryOverlay, ShowsTheCentreOfMassApartFromTheFociOfTheBlueFit) {
  const Parts parts = PartsOf(GeometryOverlay(model::ElementsFromPositions(kBlueFit), kBoth, true));
  // The black marker's pixel.
  EXPECT_EQ(parts.centreOfMass, (chart::OverlayPoint{670, 370}));
  // Values: the documented apparent ellipse of the blue fit, centre (566.2, 370.8) on the
  // observed-orbits picture within a pixel, and its focus 35.6 pixels from the centre of mass;
  // the chart draws the model up to half a pixel to the side of it. The picture lies at
  // (180, 30) on the chart.
  EXPECT_NEAR(parts.centre.x, 566.2 + 180, 1.0);
  EXPECT_NEAR(parts.centre.y, 370.8 + 30, 1.0);
  EXPECT_NEAR(Distance(parts.centreOfMass, parts.nearerFocus), 35.6, 0.6);
  EXPECT_GT(Distance(parts.centreOfMass, parts.otherFocus), Distance(parts.centreOfMass, parts.nearerFocus));
  // The centre halves the foci's distance.
  EXPECT_NEAR((parts.nearerFocus.x + parts.otherFocus.x) / 2, parts.centre.x, 1e-9);
  EXPECT_NEAR((parts.nearerFocus.y + parts.otherFocus.y) / 2, parts.centre.y, 1e-9);
}

TEST(FocusDistanceText, GivesTheDocumentedOffsetOfTheBlueFit) {
  EXPECT_EQ(FocusDistanceText(model::ElementsFromPositions(kBlueFit), ','),
            "Abstand Schwerpunkt \u2013 Brennpunkt: 35,6 px (0,593\u2033)");
  // Seen face-on the centre of mass is the focus.
  EXPECT_EQ(FocusDistanceText(model::ElementsFromPositions({591, 248, 3292, 0, 454}), '.'),
            "Abstand Schwerpunkt \u2013 Brennpunkt: 0.0 px (0.000\u2033)");
}

TEST(GeometryOverlay, PutsTheArrowOnTheChartsOwnPeriastronPixelAndTheTwinsTheOtherWay) {
  std::mt19937 random(7);
  for (int n = 0; n < 60; ++n) {
    model::SliderPositions p;
    p.Eccentricity = std::uniform_int_distribution(50, 950)(random);
    p.SemiMajorAxis = std::uniform_int_distribution(50, 500)(random);
    p.PeriastronAngle = std::uniform_int_distribution(0, 3600)(random);
    p.Inclination = std::uniform_int_distribution(0, 1800)(random);
    p.NodeAngle = std::uniform_int_distribution(-900, 900)(random);
    SCOPED_TRACE(testing::Message() << p.Eccentricity << "," << p.SemiMajorAxis << "," << p.PeriastronAngle << ","
                                    << p.Inclination << "," << p.NodeAngle);
    const model::TOrbitElements elements = model::ElementsFromPositions(p);
    const Parts parts = PartsOf(GeometryOverlay(elements, kBoth, true));
    // The chart's line of apsides ends at the periastron's pixel; the arrow runs across it.
    const model::OrbitPixels drawn = model::ComputeOrbitPixels(elements);
    const chart::OverlayPoint periastronPixel{static_cast<double>(drawn.periastron.x),
                                              static_cast<double>(drawn.periastron.y)};
    EXPECT_LE(DistanceToSegment(periastronPixel, parts.arrowBase, parts.arrowTip), 0.75);
    // The twin draws the same ellipse, the other way round.
    const Parts twin = PartsOf(GeometryOverlay(model::ElementsFromPositions(analysis::Twin(p)), kBoth, true));
    EXPECT_NEAR(twin.centre.x, parts.centre.x, 1e-6);
    EXPECT_NEAR(twin.centre.y, parts.centre.y, 1e-6);
    EXPECT_NEAR(Distance(twin.centreOfMass, twin.nearerFocus), Distance(parts.centreOfMass, parts.nearerFocus), 1e-6);
    const double ux = parts.arrowTip.x - parts.arrowBase.x, uy = parts.arrowTip.y - parts.arrowBase.y;
    const double tx = twin.arrowTip.x - twin.arrowBase.x, ty = twin.arrowTip.y - twin.arrowBase.y;
    EXPECT_NEAR(ux, -tx, 1e-6);
    EXPECT_NEAR(uy, -ty, 1e-6);
  }
}

TEST(GeometryOverlay, StaysFiniteAtTheSlidersEnds) {
  const model::SliderPositions cases[] = {
      {1000, 550, 0, 900, 900}, {0, 10, 3600, 0, -900}, {1000, 10, 1800, 1800, 0}, {0, 550, 900, 900, 450}};
  for (const auto& p : cases) {
    SCOPED_TRACE(testing::Message() << p.Eccentricity << "," << p.SemiMajorAxis << "," << p.Inclination);
    for (const auto& shape : GeometryOverlay(model::ElementsFromPositions(p), kBoth, true))
      for (const auto& point : shape.points) {
        EXPECT_TRUE(std::isfinite(point.x));
        EXPECT_TRUE(std::isfinite(point.y));
      }
  }
}

}  // namespace
}  // namespace teacher
