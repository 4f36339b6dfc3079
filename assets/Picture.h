// A decoded picture: pixels as 0xFFRRGGBB words, rows from the top, no padding.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // Width * Height words, alpha byte always 0xFF

  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

}  // namespace assets
