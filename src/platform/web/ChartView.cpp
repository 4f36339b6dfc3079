// The browser backend's chart surface: a canvas over the part of the chart its parent lets through, one canvas pixel per chart pixel.
#include "platform/ChartView.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "chart/ChartBitmap.h"
#include "platform/web/NativeControl.h"

namespace platform {

namespace web {
namespace {

struct ChartViewBehaviour : Behaviour {
  std::vector<std::uint8_t> rgba;  // the visible part, as the canvas takes it
  chart::Overlay overlay;
};

// The view's rectangle that its parent lets through, in the view's (the chart's) pixels.
struct VisiblePart {
  int left, top, width, height;
};

VisiblePart VisiblePartOf(const NativeControl& native, int chartWidth, int chartHeight) {
  const Bounds& view = native.bounds;
  const Bounds parent = native.parent ? native.parent->bounds : view;
  const int left = std::max(0, -view.Left);
  const int top = std::max(0, -view.Top);
  const int right = std::min({view.Width, parent.Width - view.Left, chartWidth});
  const int bottom = std::min({view.Height, parent.Height - view.Top, chartHeight});
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The shapes as Dom.js draws them, one run of numbers each: kind, colour (0xRRGGBB), width,
// radius, the number of points, then the points.
std::vector<double> OverlayNumbers(const chart::Overlay& overlay) {
  std::vector<double> numbers;
  for (const chart::OverlayShape& shape : overlay) {
    numbers.insert(numbers.end(), {static_cast<double>(shape.kind), static_cast<double>(PageRgb(shape.colour)),
                                   shape.width, shape.radius, static_cast<double>(shape.points.size())});
    for (const chart::OverlayPoint& point : shape.points) numbers.insert(numbers.end(), {point.x, point.y});
  }
  return numbers;
}

}  // namespace
}  // namespace web

// The view is white until the first present (its element's background); the canvas keeps the
// last present, so whatever the page repaints shows the same chart again.
ChartView::ChartView(Control& parent)
    : Control(web::MakeNative(web::ElementKind::ChartView, &parent, std::make_unique<web::ChartViewBehaviour>())) {}

void ChartView::Present(const chart::ChartBitmap& bitmap) {
  const NativeControl& native = Native();
  // The part of the view inside its parent (the viewport shows chart x 180..979, y 30..599).
  const auto [left, top, width, height] = web::VisiblePartOf(native, bitmap.Width(), bitmap.Height());
  auto& buffer = web::BehaviourOf<web::ChartViewBehaviour>(*this).rgba;
  buffer.resize(static_cast<std::size_t>(width) * height * 4);
  std::uint8_t* out = buffer.data();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = bitmap.Pixels() + static_cast<std::size_t>(top + y) * bitmap.Width() + left;
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint32_t pixel = row[x];  // 0xFFRRGGBB
      out[0] = static_cast<std::uint8_t>(pixel >> 16);
      out[1] = static_cast<std::uint8_t>(pixel >> 8);
      out[2] = static_cast<std::uint8_t>(pixel);
      out[3] = 0xFF;
    }
  }
  vorkan_dom_put_pixels(native.element, left, top, width, height, buffer.data());
}

// The shapes go onto a canvas of their own over the chart's, so that the chart's canvas holds
// exactly the presented chart; the page keeps them until the next overlay.
void ChartView::SetOverlay(chart::Overlay overlay) {
  auto& kept = web::BehaviourOf<web::ChartViewBehaviour>(*this).overlay;
  if (overlay == kept) return;
  kept = std::move(overlay);
  const NativeControl& native = Native();
  const auto [left, top, width, height] =
      web::VisiblePartOf(native, chart::kChartWidth, chart::kChartHeight);
  const std::vector<double> numbers = web::OverlayNumbers(kept);
  vorkan_dom_set_overlay(native.element, left, top, width, height, numbers.data(), static_cast<int>(numbers.size()));
}

}  // namespace platform
