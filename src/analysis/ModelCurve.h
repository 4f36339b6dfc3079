// The model orbit in picture pixels: the one place that samples the model curve.
#pragma once

#include <vector>

#include "analysis/Ellipse.h"
#include "model/ExtendedPrecision.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace analysis {

// Where a picture puts the sky: the pixel of the centre of mass, and the scale.
struct SkyFrame {
  model::Extended focusX;
  model::Extended focusY;
  model::Extended pixelsPerArcsecond;
};

// The observed-orbits picture's frame, the chart's scale with the centre of mass at (490, 340).
inline const SkyFrame kObservedOrbitsFrame{model::kObservedOrbitsFocusX, model::kObservedOrbitsFocusY,
                                               model::kPixelsPerArcsecond};

// An apparent offset as a point of a picture: (focusX + scale (u - a e), focusY + scale v), in
// extended precision, not rounded to pixels. The projection puts the focus at u = a e, with
// a e the double it stores.
Vector2 PicturePoint(const model::ApparentOffset& offset, model::Extended focusDistanceArcseconds,
                     const SkyFrame& frame = kObservedOrbitsFrame);

// The model curve for `samples` eccentric anomalies E = 2 pi k / samples (each rounded to a
// double), each point the projection of EllipsePoint(E) in picture pixels, as the chart would
// place it before rounding. The curve's cosines and sines are kept per sample count, so that a
// scorer sampling thousands of times computes them once. `curve` is resized to `samples`.
void SampleModelCurve(const model::TOrbitElements& elements, int samples, std::vector<Vector2>& curve,
                      const SkyFrame& frame = kObservedOrbitsFrame);
std::vector<Vector2> ModelCurve(const model::TOrbitElements& elements, int samples,
                                const SkyFrame& frame = kObservedOrbitsFrame);

// The model's apparent ellipse from the projection itself, in picture pixels: its centre and
// two conjugate semi-diameters are the images of the orbit's centre and of (a, 0) and (0, b).
// The same ellipse as ApparentEllipse (DerivedGeometry.h) up to the last bits; the score has
// always measured with this one, and its printed numbers stay as they are.
Ellipse ProjectedEllipse(const model::TOrbitElements& elements, const model::Projection& projection,
                         const SkyFrame& frame = kObservedOrbitsFrame);

// The frame in which the chart draws these elements' model, in picture pixels: the chart
// rounds the column of the ellipse's centre once (its origin X0) before it adds each rounded
// offset, so its line lies up to half a pixel left or right of the observed-orbits frame.
// Strokes the chart drew (an exercise's target) are measured against the model placed so.
SkyFrame ChartDrawnFrame(const model::TOrbitElements& elements);

}  // namespace analysis
