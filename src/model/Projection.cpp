// The model ellipse projected onto the sky and mapped to chart pixels.
#include "model/Projection.h"

#include "model/ExtendedPrecision.h"

namespace model::inline VORKAN_ARITHMETIC {

namespace {

// The sampled eccentric anomalies never change, and neither do their sines and cosines:
// taken once, they spare every composition 2514 table lookups.
struct AnomalySample {
  Extended cosE, sinE;
};

const std::vector<AnomalySample>& AnomalySamples() {
  static const std::vector<AnomalySample> table = [] {
    std::vector<AnomalySample> t;
    for (const double E : SampledEccentricAnomalies().samples) t.push_back({Cos(E), Sin(E)});
    return t;
  }();
  return table;
}

}  // namespace

const EccentricAnomalySampling& SampledEccentricAnomalies() {
  static const EccentricAnomalySampling sampling = [] {
    EccentricAnomalySampling s;
    s.samples.reserve(kSampleCount);
    // E is stored as a double after every step, so the values drift slightly below k * 0.005.
    const Extended twoPi = 2 * kPi;
    double E = 0;
    while (E <= twoPi) {
      s.samples.push_back(E);
      E = static_cast<double>(E + kEccentricAnomalyStep);
    }
    s.finalE = E;
    return s;
  }();
  return sampling;
}

Extended FocusDistancePixels(const TOrbitElements& elements) {
  // (60 * a) * e stays extended: rounding it to a double first would move the origin by a
  // column for some a, e pairs.
  Extended t = kPixelsPerArcsecond * Extended(elements.SemiMajorAxis);
  t = t * elements.Eccentricity;
  return t;
}

double FocusDistanceArcseconds(const TOrbitElements& elements) {
  return static_cast<double>(Extended(elements.SemiMajorAxis) * elements.Eccentricity);
}

TChartOrigin ComputeChartOrigin(const TOrbitElements& elements) {
  return {RoundHalfEven(kObservedOrbitsFocusX - FocusDistancePixels(elements)) + kObservedOrbitsLeft, kFocusY};
}

OrbitPoint EllipsePoint(const TOrbitElements& elements, double eccentricAnomaly) {
  return {static_cast<double>(Cos(eccentricAnomaly) * elements.SemiMajorAxis),
          static_cast<double>(Sin(eccentricAnomaly) * elements.SemiMinorAxis)};
}

Pixel ToChartPixel(ApparentOffset offset, const TChartOrigin& origin) {
  return {RoundHalfEven(kPixelsPerArcsecond * Extended(offset.u)) + origin.X0,
          RoundHalfEven(kPixelsPerArcsecond * Extended(offset.v)) + origin.Y0};
}

Projection::Projection(const TOrbitElements& elements)
    : ae_(FocusDistanceArcseconds(elements)),
      cosPeriastron_(Cos(elements.PeriastronAngle)),
      sinPeriastron_(Sin(elements.PeriastronAngle)),
      cosInclination_(Cos(elements.Inclination)),
      cosNode_(Cos(elements.NodeAngle)),
      sinNode_(Sin(elements.NodeAngle)) {}

ApparentOffset Projection::ProjectOrbitPoint(OrbitPoint point) const {
  // Rotations and tilt act about the focus, so the frame moves there first.
  const double X = static_cast<double>(point.xc - Extended(ae_));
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
  const std::vector<AnomalySample>& anomalies = AnomalySamples();
  result.samples.reserve(anomalies.size());
  for (const AnomalySample& sample : anomalies)
    result.samples.push_back(pixelOf({static_cast<double>(sample.cosE * a),
                                      static_cast<double>(sample.sinE * elements.SemiMinorAxis)}));
  result.finalEccentricAnomaly = SampledEccentricAnomalies().finalE;

  result.apastron = pixelOf({-a, 0});
  result.periastron = pixelOf({a, 0});
  result.centre = pixelOf({0, 0});
  return result;
}

}  // namespace model
