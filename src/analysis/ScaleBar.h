// Where the observed-orbits picture has its scale bar, which targets copy and keep clear of.
#pragma once

#include "model/ChartGeometry.h"

namespace analysis {

// A rectangle of pixels, both ends included.
struct ScaleBarBox {
  int left, top, right, bottom;
};

// Every pixel of the scale bar, in picture pixels: the five-arcsecond line on row 53 from x 474
// to 774 with its ticks rising to row 45, the digits above them on rows 31 to 40 (the "0"
// reaches x 471), and the word "Bogensekunden" below, whose ink the picture has on rows 65 to
// 80 up to x 776. Besides the bar and the dot the picture holds only the two strokes.
inline constexpr ScaleBarBox kScaleBarBox{471, 31, 776, 80};

// The same rectangle in chart pixels.
constexpr ScaleBarBox ScaleBarOnChart() {
  return {kScaleBarBox.left + model::kObservedOrbitsLeft, kScaleBarBox.top + model::kObservedOrbitsTop,
          kScaleBarBox.right + model::kObservedOrbitsLeft, kScaleBarBox.bottom + model::kObservedOrbitsTop};
}

}  // namespace analysis
