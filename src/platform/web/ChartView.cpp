// The browser backend's chart surface: a canvas over the part of the chart its parent lets through, one canvas pixel per chart pixel.
#include "platform/ChartView.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "chart/ChartBitmap.h"
#include "platform/web/NativeControl.h"

namespace platform {

namespace web {
namespace {

struct ChartViewBehaviour : Behaviour {
  std::vector<std::uint8_t> rgba;  // the visible part, as the canvas takes it
};

}  // namespace
}  // namespace web

// The view is white until the first present (its element's background); the canvas keeps the
// last present, so whatever the page repaints shows the same chart again.
ChartView::ChartView(Control& parent)
    : Control(web::MakeNative(web::ElementKind::ChartView, &parent, std::make_unique<web::ChartViewBehaviour>())) {}

void ChartView::Present(const chart::ChartBitmap& bitmap) {
  const NativeControl& native = Native();
  // The part of the view inside its parent (the viewport shows chart x 180..979, y 30..599).
  const Bounds& view = native.bounds;
  const Bounds parent = native.parent ? native.parent->bounds : view;
  const int left = std::max(0, -view.Left);
  const int top = std::max(0, -view.Top);
  const int right = std::min({view.Width, parent.Width - view.Left, bitmap.Width()});
  const int bottom = std::min({view.Height, parent.Height - view.Top, bitmap.Height()});
  const int width = std::max(0, right - left);
  const int height = std::max(0, bottom - top);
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

}  // namespace platform
