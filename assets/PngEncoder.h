// The chart bitmap, or a region of it, as the bytes of an RGB PNG file.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/ChartBitmap.h"

namespace assets {

// A rectangle of chart pixels: its top-left pixel and its size.
struct PixelRegion {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The whole bitmap.
PixelRegion WholeBitmap(const chart::ChartBitmap& bitmap);

// 8 bits a channel, colour type 2 (RGB), no other chunk than IHDR, IDAT and IEND: every PNG
// pixel is the bitmap's pixel, with no gamma or colour-space chunk that a viewer could
// apply. The region must lie inside the bitmap. Throws std::runtime_error if libpng fails
// (only when memory runs out).
std::vector<std::uint8_t> EncodePng(const chart::ChartBitmap& bitmap, PixelRegion region);

}  // namespace assets
