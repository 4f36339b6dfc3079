// The white chart background, made at start-up rather than stored; the same for every build.
#include <cstddef>

#include "assets/Pictures.h"
#include "chart/ChartBitmap.h"

namespace assets {

chart::Picture WhiteBackground() {
  chart::Picture picture;
  picture.Width = chart::kChartWidth;
  picture.Height = chart::kChartHeight;
  picture.Pixels.assign(static_cast<std::size_t>(chart::kChartWidth) * chart::kChartHeight, 0xFFFFFFFFu);
  picture.SolidPixel = 0xFFFFFFFFu;
  return picture;
}

}  // namespace assets
