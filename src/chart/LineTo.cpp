// LineTo: the digital line from the current position, clipped to the bitmap without walking
// the steps that lie outside it.
#include <algorithm>
#include <cstdint>

#include "chart/ChartBitmap.h"

namespace chart::inline VORKAN_ARITHMETIC {

namespace {

// Coordinates may be anywhere in the int range, so 2 * i * d needs more than 64 bits.
__extension__ typedef __int128 Wide;

Wide FloorDiv(Wide numerator, Wide denominator) {  // denominator > 0
  const Wide quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

Wide CeilDiv(Wide numerator, Wide denominator) {  // denominator > 0
  return -FloorDiv(-numerator, denominator);
}

// The line seen along its longer ("major") axis: step i (0 <= i < n) lies at major coordinate
// a0 + sa * i and minor coordinate b0 + floor(i * d / n + 1/2), the nearest to the ideal line.
// Where the ideal line passes exactly halfway between two pixels the larger minor coordinate
// wins (the pixel further right or further down).
struct MajorAxisLine {
  std::int64_t a0, b0;
  int sa;            // +1 or -1
  std::int64_t n;    // |major difference| > 0
  std::int64_t d;    // signed minor difference, |d| <= n
};

// The steps [first, last] whose pixels lie in the rectangle a in [aLo, aHi], b in [bLo, bHi];
// false when there are none. Each bound follows from the monotone step formula, so the steps
// kept are exactly those of the unclipped line that land inside.
bool ClipSteps(const MajorAxisLine& line, std::int64_t aLo, std::int64_t aHi, std::int64_t bLo, std::int64_t bHi,
               Wide& first, Wide& last) {
  first = 0;
  last = line.n - 1;
  if (line.sa > 0) {
    first = std::max<Wide>(first, aLo - line.a0);
    last = std::min<Wide>(last, aHi - line.a0);
  } else {
    first = std::max<Wide>(first, line.a0 - aHi);
    last = std::min<Wide>(last, line.a0 - aLo);
  }
  // With L = bLo - b0 and U = bHi - b0:
  //   floor((2id + n) / 2n) >= L  <=>  2id >= n(2L - 1)
  //   floor((2id + n) / 2n) <= U  <=>  2id <= n(2U + 1) - 1
  const Wide n = line.n;
  const Wide d = line.d;
  const Wide lowest = n * (2 * (Wide{bLo} - line.b0) - 1);
  const Wide highest = n * (2 * (Wide{bHi} - line.b0) + 1) - 1;
  if (d > 0) {
    first = std::max(first, CeilDiv(lowest, 2 * d));
    last = std::min(last, FloorDiv(highest, 2 * d));
  } else if (d < 0) {
    last = std::min(last, FloorDiv(-lowest, -2 * d));
    first = std::max(first, CeilDiv(-highest, -2 * d));
  } else if (line.b0 < bLo || line.b0 > bHi) {
    return false;
  }
  return first <= last;
}

}  // namespace

void ChartBitmap::LineTo(int x, int y) {
  const Pixel from = position_;
  position_ = {x, y};
  const std::int64_t dx = std::int64_t{x} - from.x;
  const std::int64_t dy = std::int64_t{y} - from.y;
  if (dx == 0 && dy == 0) {
    return;
  }
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  MajorAxisLine line{};
  if (xMajor) {
    line = {from.x, from.y, dx > 0 ? 1 : -1, dx < 0 ? -dx : dx, dy};
  } else {
    line = {from.y, from.x, dy > 0 ? 1 : -1, dy < 0 ? -dy : dy, dx};
  }

  // A wide pen reaches pixels of the bitmap from line pixels just outside it.
  const int penWidth = std::max(penWidth_, 1);
  const std::int64_t before = (penWidth - 1) / 2;
  const std::int64_t after = penWidth / 2;
  const std::int64_t majorSize = xMajor ? width_ : height_;
  const std::int64_t minorSize = xMajor ? height_ : width_;
  // The ellipse's short lines lie wholly inside: they keep every step from the first, whose
  // minor coordinate is b0 with remainder n, and need none of the clipping's wide divisions.
  Wide first = 0;
  Wide last = line.n - 1;
  std::int64_t minor = line.b0;
  std::int64_t remainder = line.n;
  const bool inside = penWidth == 1 && Contains(from.x, from.y) && Contains(x, y);
  if (!inside) {
    if (!ClipSteps(line, -after, majorSize - 1 + before, -after, minorSize - 1 + before, first, last)) {
      return;
    }
    const Wide numerator = 2 * first * line.d + line.n;
    const Wide quotient = FloorDiv(numerator, 2 * Wide{line.n});
    minor = static_cast<std::int64_t>(line.b0 + quotient);
    remainder = static_cast<std::int64_t>(numerator - quotient * 2 * line.n);
  }

  // Walk the kept steps with the remainder of (2id + n) / 2n instead of dividing per pixel.
  const std::int64_t twoN = 2 * line.n;
  const std::int64_t twoD = 2 * line.d;
  std::int64_t major = static_cast<std::int64_t>(line.a0 + line.sa * first);
  const std::int64_t count = static_cast<std::int64_t>(last - first) + 1;
  const std::uint32_t pixel = PixelFromColour(penColour_);

  if (penWidth == 1) {
    // Every kept step lies inside the bitmap: plain pointer steps, no per-pixel test.
    const std::ptrdiff_t majorStride = (xMajor ? 1 : width_) * static_cast<std::ptrdiff_t>(line.sa);
    const std::ptrdiff_t minorStride = xMajor ? width_ : 1;
    std::uint32_t* const out = pixels_.data();
    // A signed index: after the last step it may point just outside the bitmap.
    std::ptrdiff_t index = static_cast<std::ptrdiff_t>(
        xMajor ? Index(static_cast<int>(major), static_cast<int>(minor))
               : Index(static_cast<int>(minor), static_cast<int>(major)));
    for (std::int64_t step = 0; step < count; ++step) {
      out[index] = pixel;
      index += majorStride;
      remainder += twoD;
      if (remainder >= twoN) {
        remainder -= twoN;
        index += minorStride;
      } else if (remainder < 0) {
        remainder += twoN;
        index -= minorStride;
      }
    }
    return;
  }

  for (std::int64_t step = 0; step < count; ++step) {
    if (xMajor) {
      StampPenSquare(static_cast<int>(major), static_cast<int>(minor), pixel);
    } else {
      StampPenSquare(static_cast<int>(minor), static_cast<int>(major), pixel);
    }
    major += line.sa;
    remainder += twoD;
    if (remainder >= twoN) {
      remainder -= twoN;
      ++minor;
    } else if (remainder < 0) {
      remainder += twoN;
      --minor;
    }
  }
}

}  // namespace chart
