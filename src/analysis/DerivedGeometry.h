// What a teacher derives from the model orbit: Thiele-Innes constants, the apparent ellipse and
// its focus, and the way back from an apparent ellipse to orbital elements.
#pragma once

#include <array>

#include "analysis/Ellipse.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace analysis {

// In arcseconds, on the chart's axes (x to the right, y downward): the model puts the point of
// eccentric anomaly E at x = A X + F Y, y = B X + G Y from the centre of mass, with
// X = cos E - e and Y = sqrt(1 - e^2) sin E. (A, B) points to the periastron.
struct ThieleInnes {
  double A = 0;
  double B = 0;
  double F = 0;
  double G = 0;
};

ThieleInnes ThieleInnesOf(const model::TOrbitElements& elements);

// The model's apparent ellipse in picture pixels, the centre of mass at (490, 340): the curve
// the projection draws before its pixels are rounded.
Ellipse ApparentEllipse(const model::TOrbitElements& elements);

struct DerivedQuantities {
  ThieleInnes thieleInnes;
  Ellipse apparent;            // picture pixels
  model::Pixel focusPixel;     // chart pixel where the projection puts the focus (the black marker)
  Vector2 apparentFocus;       // picture pixels: the apparent ellipse's own focus nearer the centre of mass
  double focusOffsetPixels = 0;  // from the centre of mass to that focus; 0 only when seen face-on
  Vector2 otherFocus;          // picture pixels: the apparent ellipse's other focus
  // Picture pixels: the projected periastron, and the unit direction in which the companion
  // runs through it (eccentric anomaly, and with it time, growing); the twin runs the other way.
  Vector2 periastron;
  Vector2 motionAtPeriastron;
};

DerivedQuantities Derive(const model::TOrbitElements& elements);

// Semi-major axis (arcseconds) and the three angles of the orbit with these constants, the
// node angle turned into -pi/2 .. pi/2 (the twin with periastron and node both turned by pi
// has the same constants). The eccentricity is not part of the constants and is left 0.
model::TOrbitElements OrbitFromThieleInnes(const ThieleInnes& constants);

// The two orbits whose apparent ellipse is `ellipse` (picture pixels) with the centre of mass
// at `focus`: one for each sense of motion, which a drawn curve cannot tell apart.
std::array<model::TOrbitElements, 2> OrbitsForApparentEllipse(const Ellipse& ellipse, Vector2 focus);

}  // namespace analysis
