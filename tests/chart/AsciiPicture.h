// Test helper: chart bitmaps as rows of characters, so raster failures read as picture diffs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "chart/ChartBitmap.h"
#include "chart/Colour.h"

namespace chart::testing {

struct AsciiRect {
  int x, y, width, height;
};

// '.' white, '#' black, 'n' near-black (10, 10, 10), 'g' grey (200, 200, 200), 'r' red,
// 'b' blue (0, 0, 255); '?' any other pixel (also one without the 0xFF alpha byte), and ' '
// outside the bitmap.
inline constexpr TColor kBlue = RGB(0, 0, 255);

inline char AsciiFromPixel(std::uint32_t pixel) {
  if (pixel == PixelFromColour(kWhite)) return '.';
  if (pixel == PixelFromColour(kBlack)) return '#';
  if (pixel == PixelFromColour(kNearBlack)) return 'n';
  if (pixel == PixelFromColour(kGrey)) return 'g';
  if (pixel == PixelFromColour(kRed)) return 'r';
  if (pixel == PixelFromColour(kBlue)) return 'b';
  return '?';
}

inline TColor ColourFromAscii(char c) {
  switch (c) {
    case '#': return kBlack;
    case 'n': return kNearBlack;
    case 'g': return kGrey;
    case 'r': return kRed;
    case 'b': return kBlue;
    default: return kWhite;
  }
}

// The rectangle's rows, joined by '\n'.
inline std::string ToAscii(const ChartBitmap& bitmap, AsciiRect rect) {
  std::string text;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    if (y > rect.y) text += '\n';
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      text += bitmap.Contains(x, y) ? AsciiFromPixel(bitmap.PixelAt(x, y)) : ' ';
    }
  }
  return text;
}

// The whole bitmap, for small test bitmaps.
inline std::string ToAscii(const ChartBitmap& bitmap) {
  return ToAscii(bitmap, {0, 0, bitmap.Width(), bitmap.Height()});
}

// Paints the rows onto the bitmap with their first character at (x, y); '.' paints white.
inline void PaintAscii(ChartBitmap& bitmap, int x, int y, std::initializer_list<std::string_view> rows) {
  for (std::string_view row : rows) {
    for (int column = 0; column < static_cast<int>(row.size()); ++column) {
      bitmap.SetPixel(x + column, y, ColourFromAscii(row[column]));
    }
    ++y;
  }
}

// Joins rows with '\n', to write expected pictures as one row a line.
inline std::string Rows(std::initializer_list<std::string_view> rows) {
  std::string text;
  bool first = true;
  for (std::string_view row : rows) {
    if (!first) text += '\n';
    text += row;
    first = false;
  }
  return text;
}

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the bitmap that is not white, as (x, y).
inline PixelSet PixelsNotWhite(const ChartBitmap& bitmap) {
  PixelSet found;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.ColourAt(x, y) != kWhite) found.insert({x, y});
    }
  }
  return found;
}

}  // namespace chart::testing
