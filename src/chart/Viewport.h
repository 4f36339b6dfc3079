// Where the chart meets the window: the region of the bitmap that the viewport shows, x 180..979, y 30..599.
#pragma once

#include "model/ChartGeometry.h"

namespace chart {

using model::kViewportHeight;
using model::kViewportLeft;
using model::kViewportTop;
using model::kViewportWidth;

}  // namespace chart
