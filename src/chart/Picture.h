// A raster the chart copies from: pixels as 0xFFRRGGBB words, rows from the top, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace chart {

struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // Width * Height words, alpha byte always 0xFF

  // Set when every pixel is this one: a copy of the picture may then write without reading
  // it, which halves the memory traffic of clearing the chart on every slider step.
  std::optional<std::uint32_t> SolidPixel;

  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

}  // namespace chart
