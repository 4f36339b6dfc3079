// BorderFloodFill: an iterative scanline fill over 4-connected pixels, bounded by one colour.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "chart/ChartBitmap.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chart::inline VORKAN_ARITHMETIC {

namespace {

// The fill runs about a million pixels on every slider step, so the scans below look at
// whole blocks: 64 visited bits a word and, where the processor has SSE2, pixels four at a time.

// Paints columns from x on until the first wall pixel or limit; returns that column.
int PaintRight(std::uint32_t* row, int x, int limit, std::uint32_t wall, std::uint32_t paint) {
#if defined(__SSE2__)
  const __m128i walls = _mm_set1_epi32(static_cast<int>(wall));
  const __m128i paints = _mm_set1_epi32(static_cast<int>(paint));
  const auto at = [row](int column) { return reinterpret_cast<__m128i*>(row + column); };
  while (x + 16 <= limit) {
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at(x)), walls),
                                  _mm_cmpeq_epi32(_mm_loadu_si128(at(x + 4)), walls)),
                     _mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at(x + 8)), walls),
                                  _mm_cmpeq_epi32(_mm_loadu_si128(at(x + 12)), walls)));
    if (_mm_movemask_epi8(hits) != 0) {
      break;
    }
    _mm_storeu_si128(at(x), paints);
    _mm_storeu_si128(at(x + 4), paints);
    _mm_storeu_si128(at(x + 8), paints);
    _mm_storeu_si128(at(x + 12), paints);
    x += 16;
  }
  while (x + 4 <= limit) {
    const int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(at(x)), walls)));
    if (hits != 0) {
      const int end = x + std::countr_zero(static_cast<unsigned>(hits));
      std::fill(row + x, row + end, paint);
      return end;
    }
    _mm_storeu_si128(at(x), paints);
    x += 4;
  }
#endif
  while (x < limit && row[x] != wall) {
    row[x] = paint;
    ++x;
  }
  return x;
}

// The same leftwards: paints columns x - 1, x - 2, ... down to limit until a wall pixel;
// returns the last column painted (x when none).
int PaintLeft(std::uint32_t* row, int x, int limit, std::uint32_t wall, std::uint32_t paint) {
#if defined(__SSE2__)
  const __m128i walls = _mm_set1_epi32(static_cast<int>(wall));
  const __m128i paints = _mm_set1_epi32(static_cast<int>(paint));
  const auto at = [row](int column) { return reinterpret_cast<__m128i*>(row + column); };
  while (x - 16 >= limit) {
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at(x - 16)), walls),
                                  _mm_cmpeq_epi32(_mm_loadu_si128(at(x - 12)), walls)),
                     _mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at(x - 8)), walls),
                                  _mm_cmpeq_epi32(_mm_loadu_si128(at(x - 4)), walls)));
    if (_mm_movemask_epi8(hits) != 0) {
      break;
    }
    _mm_storeu_si128(at(x - 16), paints);
    _mm_storeu_si128(at(x - 12), paints);
    _mm_storeu_si128(at(x - 8), paints);
    _mm_storeu_si128(at(x - 4), paints);
    x -= 16;
  }
  while (x - 4 >= limit) {
    const int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(at(x - 4)), walls)));
    if (hits != 0) {
      const int end = x - 4 + 32 - std::countl_zero(static_cast<unsigned>(hits));
      std::fill(row + end, row + x, paint);
      return end;
    }
    _mm_storeu_si128(at(x - 4), paints);
    x -= 4;
  }
#endif
  while (x > limit && row[x - 1] != wall) {
    --x;
    row[x] = paint;
  }
  return x;
}

bool TestBit(const std::uint64_t* bits, int x) { return (bits[x >> 6] >> (x & 63) & 1u) != 0; }

// The first column in [x, limit) whose bit is set, or limit.
int FindSetBitRight(const std::uint64_t* bits, int x, int limit) {
  int word = x >> 6;
  std::uint64_t block = bits[word] & (~std::uint64_t{0} << (x & 63));
  while (block == 0) {
    ++word;
    if (word * 64 >= limit) {
      return limit;
    }
    block = bits[word];
  }
  return std::min(limit, word * 64 + std::countr_zero(block));
}

// The last column in [0, x) whose bit is set, or -1.
int FindSetBitLeft(const std::uint64_t* bits, int x) {
  if (x <= 0) {
    return -1;
  }
  int word = (x - 1) >> 6;
  std::uint64_t block = bits[word] & (~std::uint64_t{0} >> (63 - ((x - 1) & 63)));
  while (block == 0) {
    if (word == 0) {
      return -1;
    }
    --word;
    block = bits[word];
  }
  return word * 64 + 63 - std::countl_zero(block);
}

// Sets (or, with value false, clears) the bits of columns left..right.
void SetBits(std::uint64_t* bits, int left, int right, bool value) {
  const int first = left >> 6;
  const int last = right >> 6;
  const std::uint64_t firstMask = ~std::uint64_t{0} << (left & 63);
  const std::uint64_t lastMask = ~std::uint64_t{0} >> (63 - (right & 63));
  if (first == last) {
    bits[first] = value ? bits[first] | (firstMask & lastMask) : bits[first] & ~(firstMask & lastMask);
    return;
  }
  bits[first] = value ? bits[first] | firstMask : bits[first] & ~firstMask;
  std::fill(bits + first + 1, bits + last, value ? ~std::uint64_t{0} : 0);
  bits[last] = value ? bits[last] | lastMask : bits[last] & ~lastMask;
}

}  // namespace

void ChartBitmap::BorderFloodFill(int x, int y, TColor border) {
  if (!Contains(x, y)) {
    return;
  }
  const std::uint32_t wall = PixelFromColour(border);
  if (pixels_[Index(x, y)] == wall) {
    return;
  }
  const std::uint32_t paint = PixelFromColour(fillColour_);
  const int width = width_;
  std::uint32_t* const pixels = pixels_.data();
  std::uint64_t* const visited = visited_.data();

  // Each entry asks: examine columns left..right of row y, which row y - dy has reached.
  // Every run of open pixels found there is extended beyond left..right as far as it goes,
  // painted, and handed on to row y + dy; where it overhangs the entry's columns, also back
  // to row y - dy, which had no reason to look there. Every pixel is painted once and read
  // a bounded number of times.
  fillStack_.clear();
  paintedSpans_.clear();
  fillStack_.push_back({y, x, x, 1});
  fillStack_.push_back({y - 1, x, x, -1});
  while (!fillStack_.empty()) {
    const ScanSpan span = fillStack_.back();
    fillStack_.pop_back();
    if (static_cast<unsigned>(span.y) >= static_cast<unsigned>(height_)) {
      continue;
    }
    std::uint32_t* const row = pixels + Index(0, span.y);
    std::uint64_t* const rowVisited = visited + static_cast<std::size_t>(span.y) * visitedWordsPerRow_;
    const auto open = [&](int column) { return row[column] != wall && !TestBit(rowVisited, column); };

    int column = span.left;
    int runStart = column;
    if (open(column)) {
      runStart = PaintLeft(row, column, FindSetBitLeft(rowVisited, column) + 1, wall, paint);
      if (runStart < column) {
        fillStack_.push_back({span.y - span.dy, runStart, column - 1, -span.dy});
      }
    }
    while (column <= span.right) {
      column = PaintRight(row, column, FindSetBitRight(rowVisited, column, width), wall, paint);
      if (column > runStart) {
        SetBits(rowVisited, runStart, column - 1, true);
        paintedSpans_.push_back({span.y, runStart, column - 1});
        fillStack_.push_back({span.y + span.dy, runStart, column - 1, span.dy});
        if (column - 1 > span.right) {
          fillStack_.push_back({span.y - span.dy, span.right + 1, column - 1, -span.dy});
        }
      }
      ++column;
      while (column < span.right && !open(column)) {
        ++column;
      }
      runStart = column;
    }
  }

  // Leave the visited bits clear for the next fill; this costs a word per 64 painted pixels.
  for (const Span& painted : paintedSpans_) {
    SetBits(visited + static_cast<std::size_t>(painted.y) * visitedWordsPerRow_, painted.left, painted.right, false);
  }
}

}  // namespace chart
