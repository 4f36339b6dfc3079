// DrawStarMarker: the marker's pixels, set one by one so they clip like single pixels.
#include "chart/StarMarker.h"

namespace chart::inline VORKAN_ARITHMETIC {

namespace {

struct Offset {
  int dx, dy;
};

// The centre, the rest of the 3 x 3 block, then the four tips; the order in which the
// pixels are set is kept as the chart has always set them.
constexpr Offset kStarMarkerPixels[] = {
    {0, 0}, {-1, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {0, 1},
    {0, -1}, {1, 0}, {0, -2}, {0, 2}, {2, 0}, {-2, 0},
};

}  // namespace

void DrawStarMarker(ChartBitmap& bitmap, int x, int y, TColor colour) {
  for (const Offset& offset : kStarMarkerPixels) {
    bitmap.SetPixel(x + offset.dx, y + offset.dy, colour);
  }
}

}  // namespace chart
