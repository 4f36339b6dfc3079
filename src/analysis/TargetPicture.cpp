// The target picture: the model's own line in green over white, with the observed picture's bar and dot.
#include "analysis/TargetPicture.h"

#include <cstdlib>

#include "analysis/ScaleBar.h"
#include "chart/ChartBitmap.h"
#include "model/ChartGeometry.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace analysis {

namespace {

// Copies the pixels of the rectangle that are grey or black (the bar's and the dot's ink and
// whatever white lies between) from the observed-orbits picture: a stroke of colour that
// crossed the rectangle would stay behind.
void CopyNeutral(chart::ChartBitmap& bitmap, const chart::Picture& observed, int left, int top, int right,
                 int bottom) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const std::uint32_t pixel = observed.At(x, y);
      const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
      if (r == g && g == b) bitmap.SetPixel(x, y, chart::ColourFromPixel(pixel));
    }
}

}  // namespace

chart::Picture TargetPicture(const model::SliderPositions& target, const chart::Picture& observedOrbits) {
  chart::ChartBitmap bitmap(model::kObservedOrbitsWidth, model::kObservedOrbitsHeight);
  // The polyline the chart draws for the model, moved from chart pixels to picture pixels.
  const model::OrbitPixels orbit = model::ComputeOrbitPixels(model::ElementsFromPositions(target));
  bitmap.SetPenColour(kTargetGreen);
  bitmap.SetPenWidth(1);
  bitmap.MoveTo(orbit.start.x - model::kObservedOrbitsLeft, orbit.start.y - model::kObservedOrbitsTop);
  for (const model::Pixel p : orbit.samples)
    bitmap.LineTo(p.x - model::kObservedOrbitsLeft, p.y - model::kObservedOrbitsTop);

  CopyNeutral(bitmap, observedOrbits, kScaleBarBox.left, kScaleBarBox.top, kScaleBarBox.right, kScaleBarBox.bottom);
  // The dot is the chart's star marker: the 13 pixels within two steps of the centre of mass.
  constexpr int kDotReach = 2;
  CopyNeutral(bitmap, observedOrbits, model::kObservedOrbitsFocusX - kDotReach, model::kObservedOrbitsFocusY - kDotReach,
              model::kObservedOrbitsFocusX + kDotReach, model::kObservedOrbitsFocusY + kDotReach);

  chart::Picture picture;
  picture.Width = bitmap.Width();
  picture.Height = bitmap.Height();
  picture.Pixels.assign(bitmap.Pixels(), bitmap.Pixels() + static_cast<std::size_t>(bitmap.Width()) * bitmap.Height());
  return picture;
}

StrokeScorer TargetScorer(const chart::Picture& targetPicture) {
  return StrokeScorer(ExtractSolidStroke(targetPicture, kTargetGreen), ModelPlacement::ChartDrawn);
}

}  // namespace analysis
