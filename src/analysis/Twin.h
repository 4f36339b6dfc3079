// The twin of a fit: the same drawn ellipse, run through the other way round.
#pragma once

#include "model/SliderPositions.h"

namespace analysis {

// A drawn orbit shows its path, not the sense in which the star runs along it: the positions
// with periastron angle 360 - w and inclination 180 - i draw the same ellipse. In slider
// positions that is 3600 - w and 1800 - i, which stay within the sliders' ranges; the twin of
// the twin is the positions themselves (w = 0 and w = 3600 are one angle, and trade places).
constexpr model::SliderPositions Twin(const model::SliderPositions& p) {
  return {p.Eccentricity, p.SemiMajorAxis, 3600 - p.PeriastronAngle, 1800 - p.Inclination, p.NodeAngle};
}

}  // namespace analysis
