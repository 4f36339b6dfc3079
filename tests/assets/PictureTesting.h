// Small helpers for looking at decoded pictures in tests.
#pragma once

#include <cstdint>

#include "chart/Picture.h"

namespace assets::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline Rgb RgbOf(std::uint32_t pixel) {
  return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)};
}

inline Rgb RgbAt(const chart::Picture& picture, int x, int y) { return RgbOf(picture.At(x, y)); }

inline bool IsWhite(Rgb c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// Dark enough to be read as ink on white.
inline bool IsDark(Rgb c) { return c.r + c.g + c.b < 3 * 128; }

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when empty
  bool Empty() const { return right < left; }
  void Add(int x, int y) {
    if (Empty()) {
      left = right = x;
      top = bottom = y;
      return;
    }
    if (x < left) left = x;
    if (x > right) right = x;
    if (y < top) top = y;
    if (y > bottom) bottom = y;
  }
};

// The bounding box of the pixels inside the search box for which the predicate holds.
template <typename Predicate>
Box BoxOf(const chart::Picture& picture, Box search, Predicate predicate) {
  Box found;
  for (int y = search.top; y <= search.bottom; ++y)
    for (int x = search.left; x <= search.right; ++x)
      if (predicate(RgbAt(picture, x, y))) found.Add(x, y);
  return found;
}

}  // namespace assets::testing
