// The model curve sampled in eccentric anomaly and placed on the observed-orbits picture.
#include "analysis/ModelCurve.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "model/ExtendedPrecision.h"

namespace analysis {

namespace {

struct UnitPoint {
  model::Extended cosE, sinE;
};

// The cosines and sines of E = 2 pi k / samples, once per sample count for the whole program:
// the scorer and the fit ask for the same three or four counts thousands of times.
const std::vector<UnitPoint>& UnitCircle(int samples) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<const std::vector<UnitPoint>>> tables;
  const std::lock_guard lock(mutex);
  auto& table = tables[samples];
  if (!table) {
    auto points = std::make_unique<std::vector<UnitPoint>>();
    points->reserve(static_cast<std::size_t>(samples));
    for (int k = 0; k < samples; ++k) {
      // EllipsePoint takes its anomaly as a double.
      const double E = static_cast<double>(2 * model::kPi * k / samples);
      points->push_back({model::Cos(E), model::Sin(E)});
    }
    table = std::move(points);
  }
  return *table;
}

}  // namespace

Vector2 PicturePoint(const model::ApparentOffset& offset, model::Extended ae, const SkyFrame& frame) {
  return {static_cast<double>(frame.focusX + frame.pixelsPerArcsecond * (offset.u - ae)),
          static_cast<double>(frame.focusY + frame.pixelsPerArcsecond * model::Extended(offset.v))};
}

void SampleModelCurve(const model::TOrbitElements& elements, int samples, std::vector<Vector2>& curve,
                      const SkyFrame& frame) {
  const std::vector<UnitPoint>& circle = UnitCircle(samples);
  const model::Projection projection(elements);
  const model::Extended ae = model::FocusDistanceArcseconds(elements);
  const double a = elements.SemiMajorAxis, b = elements.SemiMinorAxis;
  curve.resize(static_cast<std::size_t>(samples));
  // EllipsePoint of each anomaly, with the kept cosine and sine.
  for (int k = 0; k < samples; ++k)
    curve[k] = PicturePoint(
        projection.ProjectOrbitPoint({static_cast<double>(circle[k].cosE * a), static_cast<double>(circle[k].sinE * b)}),
        ae, frame);
}

std::vector<Vector2> ModelCurve(const model::TOrbitElements& elements, int samples, const SkyFrame& frame) {
  std::vector<Vector2> curve;
  SampleModelCurve(elements, samples, curve, frame);
  return curve;
}

Ellipse ProjectedEllipse(const model::TOrbitElements& elements, const model::Projection& projection,
                         const SkyFrame& frame) {
  const model::Extended ae = model::FocusDistanceArcseconds(elements);
  const Vector2 centre = PicturePoint(projection.ProjectOrbitPoint({0, 0}), ae, frame);
  const Vector2 periastron = PicturePoint(projection.ProjectOrbitPoint({elements.SemiMajorAxis, 0}), ae, frame);
  const Vector2 quarter = PicturePoint(projection.ProjectOrbitPoint({0, elements.SemiMinorAxis}), ae, frame);
  return EllipseFromConjugates(centre, {periastron.x - centre.x, periastron.y - centre.y},
                               {quarter.x - centre.x, quarter.y - centre.y});
}

SkyFrame ChartDrawnFrame(const model::TOrbitElements& elements) {
  // The chart puts an offset u at X0 + 60 u, that is at (X0 - 180) + 60 a e + 60 (u - a e).
  const model::Extended ae = model::FocusDistanceArcseconds(elements);
  return {model::ComputeChartOrigin(elements).X0 - model::kObservedOrbitsLeft + model::kPixelsPerArcsecond * ae,
          model::kObservedOrbitsFocusY, model::kPixelsPerArcsecond};
}

}  // namespace analysis
