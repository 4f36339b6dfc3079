// DrawStarMarker: the 13-pixel diamond that marks the focus and the centre of the model ellipse.
#pragma once

#include "chart/ChartBitmap.h"
#include "chart/Colour.h"

namespace chart::inline VORKAN_ARITHMETIC {

// Sets every pixel with |dx| + |dy| <= 2 around (x, y) to the colour, skipping those outside
// the bitmap; the pen and the current position stay as they are.
void DrawStarMarker(ChartBitmap& bitmap, int x, int y, TColor colour);

}  // namespace chart
