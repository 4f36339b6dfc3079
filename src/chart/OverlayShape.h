// Shapes the chart view draws above the presented chart, in chart pixels: never part of ChartBitmap.
#pragma once

#include <vector>

#include "chart/Colour.h"

namespace chart {

// A point of the chart: (x, y) is the centre of chart pixel (x, y); the viewport shows chart
// x 180..979, y 30..599. Not rounded: a view on a finer screen places a shape between chart
// pixels.
struct OverlayPoint {
  double x = 0;
  double y = 0;

  friend bool operator==(const OverlayPoint&, const OverlayPoint&) = default;
};

// Few kinds, so that every backend (a painter, a canvas) draws them the same way without
// knowing what they mean:
//   Line    a straight line from points[0] to points[1], `width` pixels wide;
//   Ring    a circle of `radius` pixels about points[0], its outline `width` pixels wide;
//   Polygon the filled polygon through all points.
// Drawn smoothed and in the order given, each in its one colour.
struct OverlayShape {
  enum class Kind { Line, Ring, Polygon };

  Kind kind = Kind::Line;
  std::vector<OverlayPoint> points;
  double radius = 0;
  double width = 1;
  TColor colour = kBlack;

  friend bool operator==(const OverlayShape&, const OverlayShape&) = default;
};

using Overlay = std::vector<OverlayShape>;

}  // namespace chart
