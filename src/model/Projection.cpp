// The model ellipse projected onto the sky and mapped to chart pixels.
#include "model/Projection.h"

#include <cmath>

#include "model/ExtendedPrecision.h"

namespace model {

namespace {

// The sampled eccentric anomalies never change, and neither do their sines and cosines:
// taken once, they spare every composition 2514 extended sines and cosines, which cost
// more than all of its drawing.
struct AnomalySample {
  double E;
  long double cosE, sinE;
};

struct AnomalySamples {
  std::vector<AnomalySample> samples;
  double finalE;
};

const AnomalySamples& SampledAnomalies() {
  static const AnomalySamples table = [] {
    AnomalySamples t;
    t.samples.reserve(kSampleCount);
    // E is stored as a double after every step, so the values drift slightly below k * 0.005.
    const long double twoPi = 2 * kPi;
    double E = 0;
    while (E <= twoPi) {
      t.samples.push_back({E, std::cos(static_cast<long double>(E)), std::sin(static_cast<long double>(E))});
      E = static_cast<double>(E + kEccentricAnomalyStep);
    }
    t.finalE = E;
    return t;
  }();
  return table;
}

}  // namespace

long double FocusDistancePixels(const TOrbitElements& elements) {
  // (60 * a) * e stays extended: rounding it to a double first would move the origin by a
  // column for some a, e pairs.
  long double t = kPixelsPerArcsecond * static_cast<long double>(elements.SemiMajorAxis);
  t = t * elements.Eccentricity;
  return t;
}

double FocusDistanceArcseconds(const TOrbitElements& elements) {
  return static_cast<double>(static_cast<long double>(elements.SemiMajorAxis) * elements.Eccentricity);
}

TChartOrigin ComputeChartOrigin(const TOrbitElements& elements) {
  return {RoundHalfEven(kObservedOrbitsFocusX - FocusDistancePixels(elements)) + kObservedOrbitsLeft, kFocusY};
}

OrbitPoint EllipsePoint(const TOrbitElements& elements, double eccentricAnomaly) {
  const long double E = eccentricAnomaly;
  return {static_cast<double>(std::cos(E) * elements.SemiMajorAxis),
          static_cast<double>(std::sin(E) * elements.SemiMinorAxis)};
}

Pixel ToChartPixel(ApparentOffset offset, const TChartOrigin& origin) {
  return {RoundHalfEven(kPixelsPerArcsecond * static_cast<long double>(offset.u)) + origin.X0,
          RoundHalfEven(kPixelsPerArcsecond * static_cast<long double>(offset.v)) + origin.Y0};
}

Projection::Projection(const TOrbitElements& elements)
    : ae_(FocusDistanceArcseconds(elements)),
      cosPeriastron_(std::cos(static_cast<long double>(elements.PeriastronAngle))),
      sinPeriastron_(std::sin(static_cast<long double>(elements.PeriastronAngle))),
      cosInclination_(std::cos(static_cast<long double>(elements.Inclination))),
      cosNode_(std::cos(static_cast<long double>(elements.NodeAngle))),
      sinNode_(std::sin(static_cast<long double>(elements.NodeAngle))) {}

ApparentOffset Projection::ProjectOrbitPoint(OrbitPoint point) const {
  // Rotations and tilt act about the focus, so the frame moves there first.
  const double X = static_cast<double>(point.xc - static_cast<long double>(ae_));
  const double Y = point.yc;
  // Turn inside the orbital plane by the periastron angle.
  const double X1 = static_cast<double>(cosPeriastron_ * X - sinPeriastron_ * Y);
  const double Y1 = static_cast<double>(sinPeriastron_ * X + cosPeriastron_ * Y);
  // Tilt about the line of nodes.
  const double Y2 = static_cast<double>(cosInclination_ * Y1);
  // Turn on the sky by the node angle and move back from the focus.
  const double u = static_cast<double>((cosNode_ * X1 - sinNode_ * Y2) + ae_);
  const double v = static_cast<double>(sinNode_ * X1 + cosNode_ * Y2);
  return {u, v};
}

OrbitPixels ComputeOrbitPixels(const TOrbitElements& elements) {
  OrbitPixels result;
  result.origin = ComputeChartOrigin(elements);
  const Projection projection(elements);
  const auto pixelOf = [&](OrbitPoint point) {
    return ToChartPixel(projection.ProjectOrbitPoint(point), result.origin);
  };

  const double a = elements.SemiMajorAxis;
  result.start = pixelOf({a, 0});

  // Each sample is EllipsePoint of its E, with the tabulated cosine and sine.
  const AnomalySamples& anomalies = SampledAnomalies();
  result.samples.reserve(anomalies.samples.size());
  for (const AnomalySample& sample : anomalies.samples)
    result.samples.push_back(pixelOf({static_cast<double>(sample.cosE * a),
                                      static_cast<double>(sample.sinE * elements.SemiMinorAxis)}));
  result.finalEccentricAnomaly = anomalies.finalE;

  result.apastron = pixelOf({-a, 0});
  result.periastron = pixelOf({a, 0});
  result.centre = pixelOf({0, 0});
  return result;
}

}  // namespace model
