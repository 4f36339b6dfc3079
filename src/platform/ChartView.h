// The chart surface in the viewport: shows the part of the last presented chart that its parent lets through.
#pragma once

#include "chart/ChartBitmap.h"
#include "chart/OverlayShape.h"
#include "platform/Control.h"

namespace platform {

// Placed at a negative offset in its parent, the view shows only the part of the chart that
// the parent's rectangle lets through (the viewport shows chart x 180..979, y 30..599).
// Presenting is the only way a chart reaches it; it keeps that part, so that a repaint shows
// the same chart again, and shows white before the first present. On a screen with more
// device pixels than layout pixels each chart pixel covers a block of its own colour, never a
// blend of its neighbours.
class ChartView : public Control {
 public:
  explicit ChartView(Control& parent);

  // Copies the visible part of the bitmap and shows it before returning.
  void Present(const chart::ChartBitmap& bitmap);

  // Shapes drawn above the shown chart, smoothed, in chart pixels (chart/OverlayShape.h): they
  // never reach the presented bitmap, and the next present shows them again over the new chart.
  // Kept until replaced; an empty overlay, as at start, draws nothing.
  void SetOverlay(chart::Overlay overlay);
};

}  // namespace platform
