// The chart bitmap's storage, single pixels, picture copies and the square pen of wide lines.
#include "chart/ChartBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace chart::inline VORKAN_ARITHMETIC {

ChartBitmap::ChartBitmap(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), PixelFromColour(kWhite)),
      visitedWordsPerRow_((width + 63) / 64),
      visited_(static_cast<std::size_t>(visitedWordsPerRow_) * static_cast<std::size_t>(height), 0) {}

void ChartBitmap::SetPixel(int x, int y, TColor colour) {
  if (Contains(x, y)) {
    pixels_[Index(x, y)] = PixelFromColour(colour);
  }
}

void ChartBitmap::DrawPicture(int x, int y, const Picture& picture) {
  // 64-bit bounds: a picture placed near INT_MAX must not wrap around into the bitmap.
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(static_cast<std::int64_t>(x) + picture.Width, width_);
  const std::int64_t bottom = std::min<std::int64_t>(static_cast<std::int64_t>(y) + picture.Height, height_);
  if (left >= right || top >= bottom) {
    return;
  }
  if (picture.SolidPixel) {
    for (std::int64_t row = top; row < bottom; ++row) {
      std::uint32_t* first = pixels_.data() + Index(static_cast<int>(left), static_cast<int>(row));
      std::fill(first, first + (right - left), *picture.SolidPixel);
    }
    return;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  for (std::int64_t row = top; row < bottom; ++row) {
    const std::uint32_t* source =
        picture.Pixels.data() + static_cast<std::size_t>(row - y) * picture.Width + static_cast<std::size_t>(left - x);
    std::memcpy(pixels_.data() + Index(static_cast<int>(left), static_cast<int>(row)), source, rowBytes);
  }
}

// A pen wider than one pixel covers a square of PenWidth() x PenWidth() pixels around each
// pixel of the one-pixel line; for an even width the extra row and column lie right and below.
// The chart itself only ever draws with width 1.
void ChartBitmap::StampPenSquare(int x, int y, std::uint32_t pixel) {
  const std::int64_t before = (penWidth_ - 1) / 2;
  const std::int64_t after = penWidth_ / 2;
  const int left = static_cast<int>(std::max<std::int64_t>(x - before, 0));
  const int right = static_cast<int>(std::min<std::int64_t>(x + after, width_ - 1));
  const int top = static_cast<int>(std::max<std::int64_t>(y - before, 0));
  const int bottom = static_cast<int>(std::min<std::int64_t>(y + after, height_ - 1));
  if (left > right || top > bottom) {
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    std::fill(pixels_.data() + Index(left, row), pixels_.data() + Index(right, row) + 1, pixel);
  }
}

}  // namespace chart
