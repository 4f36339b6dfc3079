// The geometry behind the drawn ellipse, as shapes above the chart: centre, foci, centre of mass, sense of motion.
#pragma once

#include <string>

#include "chart/Colour.h"
#include "chart/OverlayShape.h"
#include "model/OrbitElements.h"

namespace teacher {

// What the strip's two check boxes switch on; both off at start.
struct GeometryLayers {
  // The apparent ellipse's centre (a cross) and both its foci (rings), the centre of mass
  // ringed, and a line from it to the nearer focus: the centre of mass is no focus of the
  // drawn ellipse unless the orbit is seen face-on.
  bool centreAndFoci = false;
  // An arrowhead on the model's line at the periastron, pointing the way the companion runs.
  bool motion = false;

  friend bool operator==(const GeometryLayers&, const GeometryLayers&) = default;
};

// Colours apart from the chart's own (near-black model, red centre marker, blue, red and green
// ellipses), visible on white and on the grey of the plane frame's surround.
inline constexpr chart::TColor kApparentEllipseColour = chart::RGB(230, 110, 0);  // orange
inline constexpr chart::TColor kCentreOfMassColour = chart::RGB(150, 0, 200);     // violet
inline constexpr chart::TColor kMotionColour = chart::RGB(220, 0, 140);           // magenta

// The shapes for the model with these elements, in chart pixels, placed where the chart
// draws this model (its line lies up to half a pixel off the unrounded curve: the chart
// rounds its centre's column once). The centre of mass is the black marker's own pixel.
// Nothing with the model switched off: the geometry belongs to the model's line.
chart::Overlay GeometryOverlay(const model::TOrbitElements& elements, GeometryLayers layers, bool modelOn);

// "Abstand Schwerpunkt – Brennpunkt: 35,6 px (0,593″)": from the centre of mass to the nearer
// focus of the apparent ellipse, the number vorkan-chart --json gives as focusOffsetPixels.
std::string FocusDistanceText(const model::TOrbitElements& elements, char decimalSeparator);

}  // namespace teacher
