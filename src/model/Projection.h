// The model ellipse on the sky: chart origin, ellipse points, projection and chart pixels.
#pragma once

#include <vector>

#include "model/ChartGeometry.h"
#include "model/ExtendedPrecision.h"
#include "model/OrbitElements.h"

namespace model::inline VORKAN_ARITHMETIC {

// The ellipse is sampled in eccentric anomaly from 0 in these steps while E <= 2 pi; the
// step is the extended number nearest to 0.005, which no double holds.
inline constexpr Extended kEccentricAnomalyStep = ExtendedConstant(0x3FF7, 0xA3D70A3D70A3D70Au, 0.005L);
inline constexpr int kSampleCount = 1257;

// The sampled eccentric anomalies: 0, then each previous E plus the step, the sum stored as a
// double, while E <= 2 pi; and the first value above 2 pi, where the sampling stopped.
struct EccentricAnomalySampling {
  std::vector<double> samples;
  double finalE = 0;
};
const EccentricAnomalySampling& SampledEccentricAnomalies();

struct TChartOrigin {
  int X0 = 0;
  int Y0 = 0;
  friend bool operator==(const TChartOrigin&, const TChartOrigin&) = default;
};

// A point of the orbital plane, arcseconds, centred on the ellipse, first axis towards
// the periastron.
struct OrbitPoint {
  double xc = 0;
  double yc = 0;
};

// An offset on the sky in arcseconds; u grows to the right, v downward.
struct ApparentOffset {
  double u = 0;
  double v = 0;
};

struct Pixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The distance a·e from the ellipse's centre to its focus, formed in two ways on purpose. The
// chart origin takes it in chart pixels as (60·a)·e in extended precision, never rounded to a
// double; the projection takes a·e in arcseconds rounded to a double. Their last bits differ,
// which moves the focus off column 670 for a few a, e pairs.
Extended FocusDistancePixels(const TOrbitElements& elements);
double FocusDistanceArcseconds(const TOrbitElements& elements);

TChartOrigin ComputeChartOrigin(const TOrbitElements& elements);
OrbitPoint EllipsePoint(const TOrbitElements& elements, double eccentricAnomaly);
Pixel ToChartPixel(ApparentOffset offset, const TChartOrigin& origin);

// ProjectOrbitPoint for one set of elements: the sines and cosines of the three angles
// are the same for every point of a composition, so they are taken once here.
class Projection {
 public:
  explicit Projection(const TOrbitElements& elements);
  ApparentOffset ProjectOrbitPoint(OrbitPoint point) const;

 private:
  double ae_;  // a * e, rounded to a double as the projection stores it
  Extended cosPeriastron_, sinPeriastron_;
  Extended cosInclination_;
  Extended cosNode_, sinNode_;
};

// Everything a composition draws of the model, in chart pixels.
struct OrbitPixels {
  TChartOrigin origin;
  Pixel start;                 // (a, 0), where the polyline begins
  std::vector<Pixel> samples;  // one per eccentric anomaly 0, 0.005, ... <= 2 pi
  Pixel apastron;              // (-a, 0), where the line of apsides starts
  Pixel periastron;            // (a, 0), where it ends
  Pixel centre;                // (0, 0), the red marker
  double finalEccentricAnomaly = 0;  // the first value above 2 pi; a seam: only tests read it
};

OrbitPixels ComputeOrbitPixels(const TOrbitElements& elements);

}  // namespace model
