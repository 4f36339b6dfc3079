// Shapes from the derived geometry of the model orbit.
#include "teacher/GeometryOverlay.h"

#include <cmath>

#include "analysis/DerivedGeometry.h"
#include "analysis/ModelCurve.h"
#include "model/ChartGeometry.h"
#include "teacher/FixedText.h"

namespace teacher {

namespace {

// Sizes in viewport pixels: big enough to see on a projector, small enough not to hide the
// line. The ring round the centre of mass clears its five-pixel black marker.
constexpr double kCrossArm = 6;
constexpr double kFocusRingRadius = 4;
constexpr double kCentreOfMassRingRadius = 7;
constexpr double kStrokeWidth = 2;
constexpr double kArrowAhead = 9;   // from the periastron to the arrow's tip
constexpr double kArrowBehind = 7;  // from the periastron back to its base
constexpr double kArrowHalfWidth = 6;

chart::OverlayShape Line(chart::OverlayPoint from, chart::OverlayPoint to, chart::TColor colour, double width) {
  return {chart::OverlayShape::Kind::Line, {from, to}, 0, width, colour};
}

chart::OverlayShape Ring(chart::OverlayPoint centre, double radius, chart::TColor colour) {
  return {chart::OverlayShape::Kind::Ring, {centre}, radius, kStrokeWidth, colour};
}

}  // namespace

chart::Overlay GeometryOverlay(const model::TOrbitElements& elements, GeometryLayers layers, bool modelOn) {
  chart::Overlay overlay;
  if (!modelOn || (!layers.centreAndFoci && !layers.motion)) return overlay;

  const analysis::DerivedQuantities d = analysis::Derive(elements);
  // The derived points lie in the observed-orbits picture's frame, which lies at (180, 30) on
  // the chart; the chart draws this model shifted by the rounding of its centre's column.
  const analysis::SkyFrame drawn = analysis::ChartDrawnFrame(elements);
  const double shiftX = static_cast<double>(drawn.focusX) - model::kObservedOrbitsFocusX + model::kObservedOrbitsLeft;
  const double shiftY = static_cast<double>(drawn.focusY) - model::kObservedOrbitsFocusY + model::kObservedOrbitsTop;
  const auto onChart = [&](analysis::Vector2 p) { return chart::OverlayPoint{p.x + shiftX, p.y + shiftY}; };

  if (layers.centreAndFoci) {
    const chart::OverlayPoint centreOfMass{static_cast<double>(d.focusPixel.x), static_cast<double>(d.focusPixel.y)};
    const chart::OverlayPoint centre = onChart(d.apparent.centre);
    const chart::OverlayPoint nearer = onChart(d.apparentFocus);
    const chart::OverlayPoint other = onChart(d.otherFocus);
    overlay.push_back(Line(centreOfMass, nearer, kCentreOfMassColour, 1));
    overlay.push_back(Ring(centreOfMass, kCentreOfMassRingRadius, kCentreOfMassColour));
    overlay.push_back(Line({centre.x - kCrossArm, centre.y}, {centre.x + kCrossArm, centre.y},
                           kApparentEllipseColour, kStrokeWidth));
    overlay.push_back(Line({centre.x, centre.y - kCrossArm}, {centre.x, centre.y + kCrossArm},
                           kApparentEllipseColour, kStrokeWidth));
    overlay.push_back(Ring(nearer, kFocusRingRadius, kApparentEllipseColour));
    overlay.push_back(Ring(other, kFocusRingRadius, kApparentEllipseColour));
  }

  if (layers.motion) {
    const analysis::Vector2 u = d.motionAtPeriastron;
    // Only an orbit without extent has no direction of motion; the sliders give none.
    if (u.x != 0 || u.y != 0) {
      const chart::OverlayPoint p = onChart(d.periastron);
      const chart::OverlayPoint tip{p.x + kArrowAhead * u.x, p.y + kArrowAhead * u.y};
      const chart::OverlayPoint base{p.x - kArrowBehind * u.x, p.y - kArrowBehind * u.y};
      overlay.push_back({chart::OverlayShape::Kind::Polygon,
                         {tip,
                          {base.x - kArrowHalfWidth * u.y, base.y + kArrowHalfWidth * u.x},
                          {base.x + kArrowHalfWidth * u.y, base.y - kArrowHalfWidth * u.x}},
                         0,
                         1,
                         kMotionColour});
    }
  }
  return overlay;
}

std::string FocusDistanceText(const model::TOrbitElements& elements, char decimalSeparator) {
  const double pixels = analysis::Derive(elements).focusOffsetPixels;
  return "Abstand Schwerpunkt \u2013 Brennpunkt: " + FixedText(pixels, 1, decimalSeparator) + " px (" +
         FixedText(pixels / model::kPixelsPerArcsecond, 3, decimalSeparator) + "\u2033)";
}

}  // namespace teacher
