// Tests of LineTo: the digital line's pixels, its end points, clipping and the pen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "chart/AsciiPicture.h"
#include "chart/ChartBitmap.h"

namespace chart {
namespace {

using testing::AsciiRect;
using testing::Rows;
using testing::ToAscii;

using testing::PixelSet;
using testing::PixelsNotWhite;

// The pixels of the unclipped line from a to b that lie in a width x height bitmap, found
// independently of the drawing code by walking every step of the longer axis: at each the
// pixel nearest to the ideal line by exact integer comparison of distances; where the line
// passes exactly halfway, the pixel with the larger coordinate.
PixelSet ReferenceLine(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, int width, int height) {
  PixelSet inside;
  const auto keep = [&](std::int64_t x, std::int64_t y) {
    if (x >= 0 && x < width && y >= 0 && y < height) inside.insert({static_cast<int>(x), static_cast<int>(y)});
  };
  const std::int64_t dx = bx - ax;
  const std::int64_t dy = by - ay;
  const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t minorDelta = xMajor ? dy : dx;
  for (std::int64_t i = 0; i < n; ++i) {
    // The ideal minor offset is i * minorDelta / n; take the nearer of its floor and ceiling.
    const std::int64_t product = i * minorDelta;
    std::int64_t low = product / n;
    if (product % n != 0 && product < 0) --low;
    const std::int64_t distanceLow = product - low * n;     // n times the distance to low
    const std::int64_t distanceHigh = (low + 1) * n - product;
    const std::int64_t offset = distanceHigh <= distanceLow ? low + 1 : low;
    if (xMajor) {
      keep(ax + (dx > 0 ? i : -i), ay + offset);
    } else {
      keep(ax + offset, ay + (dy > 0 ? i : -i));
    }
  }
  return inside;
}

TEST(LineToTest, LineToTheCurrentPositionDrawsNothing) {
  for (const Pixel at : {Pixel{100, 50}, Pixel{0, 0}, Pixel{-5, 2000}}) {
    ChartBitmap bitmap;
    bitmap.MoveTo(at.x, at.y);
    bitmap.LineTo(at.x, at.y);
    EXPECT_TRUE(PixelsNotWhite(bitmap).empty());
    EXPECT_EQ(bitmap.PenPosition(), at);
  }
}

TEST(LineToTest, ShortLinesDrawTheirStartButNotTheirEnd) {
  struct Case {
    const char* name;
    Pixel from, to;
    AsciiRect view;
    std::string expected;
  };
  // Ties: where the ideal line passes exactly between two pixels, the lower (larger y) or
  // the right (larger x) one is taken, whichever way the line runs.
  const Case kCases[] = {
      {"horizontal", {100, 50}, {105, 50}, {98, 49, 9, 3}, Rows({".........",
                                                                  "..#####..",
                                                                  "........."})},
      {"horizontalBackwards", {105, 50}, {100, 50}, {98, 49, 9, 3}, Rows({".........",
                                                                          "...#####.",
                                                                          "........."})},
      {"vertical", {3, 1}, {3, 4}, {2, 0, 3, 6}, Rows({"...", ".#.", ".#.", ".#.", "...", "..."})},
      {"diagonal", {1, 1}, {5, 5}, {0, 0, 7, 6}, Rows({".......",
                                                        ".#.....",
                                                        "..#....",
                                                        "...#...",
                                                        "....#..",
                                                        "......."})},
      {"shallowWithTie", {1, 1}, {5, 2}, {0, 0, 7, 4}, Rows({".......",
                                                              ".##....",
                                                              "...##..",
                                                              "......."})},
      {"shallowWithTieBackwards", {5, 2}, {1, 1}, {0, 0, 7, 4}, Rows({".......",
                                                                      "..#....",
                                                                      "...###.",
                                                                      "......."})},
      {"steepWithTie", {1, 1}, {2, 5}, {0, 0, 4, 7}, Rows({"....",
                                                            ".#..",
                                                            ".#..",
                                                            "..#.",
                                                            "..#.",
                                                            "....",
                                                            "...."})},
      {"shallowNoTie", {0, 0}, {7, 2}, {0, 0, 8, 3}, Rows({"##......",
                                                            "..####..",
                                                            "......#."})},
      {"singleStep", {4, 4}, {5, 5}, {3, 3, 4, 4}, Rows({"....",
                                                          ".#..",
                                                          "....",
                                                          "...."})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChartBitmap bitmap(200, 100);
    bitmap.MoveTo(c.from.x, c.from.y);
    bitmap.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(ToAscii(bitmap, c.view), c.expected);
    EXPECT_EQ(PixelsNotWhite(bitmap).size(),
              static_cast<std::size_t>(std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y))));
    EXPECT_EQ(bitmap.PenPosition(), c.to);
  }
}

TEST(LineToTest, ConsecutiveLinesFormAClosedPolygonInThePenColour) {
  ChartBitmap bitmap(8, 6);
  bitmap.SetPenColour(kNearBlack);
  bitmap.MoveTo(1, 1);
  bitmap.LineTo(6, 1);
  bitmap.LineTo(6, 4);
  bitmap.SetPenColour(kRed);
  bitmap.LineTo(1, 4);
  bitmap.LineTo(1, 1);
  EXPECT_EQ(ToAscii(bitmap), Rows({"........",
                                   ".nnnnnn.",
                                   ".r....n.",
                                   ".r....n.",
                                   ".rrrrrr.",
                                   "........"}));
}

// Random lines with both ends inside: the pixels themselves satisfy the properties of a
// digital line, checked without the reference.
TEST(LineToTest, RandomLinesAreOnePixelPerStepConnectedAndWithinHalfAPixel) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> xs(0, 199);
  std::uniform_int_distribution<int> ys(0, 149);
  for (int trial = 0; trial < 1500; ++trial) {
    const int ax = xs(random), ay = ys(random);
    // Every fifth line nearly vertical: a column change of -1, 0 or +1.
    const int bx = trial % 5 == 0 ? std::clamp(ax + (trial % 3) - 1, 0, 199) : xs(random);
    const int by = ys(random);
    SCOPED_TRACE(::testing::Message() << "(" << ax << ", " << ay << ") to (" << bx << ", " << by << ")");
    ChartBitmap bitmap(200, 150);
    bitmap.MoveTo(ax, ay);
    bitmap.LineTo(bx, by);
    const PixelSet drawn = PixelsNotWhite(bitmap);
    const int dx = bx - ax, dy = by - ay;
    const int n = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(n));
    if (n == 0) continue;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // Order the pixels along the major axis from the start: step i must sit at major offset i.
    std::vector<std::pair<int, int>> steps(n, {INT32_MIN, INT32_MIN});
    for (const auto& [x, y] : drawn) {
      const int i = xMajor ? (x - ax) * (dx > 0 ? 1 : -1) : (y - ay) * (dy > 0 ? 1 : -1);
      ASSERT_GE(i, 0);
      ASSERT_LT(i, n);
      ASSERT_EQ(steps[i].first, INT32_MIN) << "two pixels at step " << i;
      steps[i] = {x, y};
      // Within half a pixel of the ideal line along the minor axis: |minor - ideal| <= 1/2.
      const std::int64_t minorOffset = xMajor ? y - ay : x - ax;
      const std::int64_t minorDelta = xMajor ? dy : dx;
      EXPECT_LE(std::llabs(2 * minorOffset * n - 2 * std::int64_t{i} * minorDelta), n) << "step " << i;
    }
    EXPECT_EQ(steps[0], (std::pair<int, int>{ax, ay}));
    for (int i = 1; i < n; ++i) {
      EXPECT_LE(std::abs(steps[i].first - steps[i - 1].first), 1);
      EXPECT_LE(std::abs(steps[i].second - steps[i - 1].second), 1);
    }
    EXPECT_EQ(drawn.count({bx, by}), 0u);
  }
}

// Lines inside the bitmap equal the independent reference pixel for pixel, which lets the
// clipping tests below lean on the reference.
TEST(LineToTest, LinesInsideTheBitmapEqualTheReference) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 119);
  for (int trial = 0; trial < 1000; ++trial) {
    const int ax = coordinate(random), ay = coordinate(random), bx = coordinate(random), by = coordinate(random);
    SCOPED_TRACE(::testing::Message() << "(" << ax << ", " << ay << ") to (" << bx << ", " << by << ")");
    ChartBitmap bitmap(120, 120);
    bitmap.MoveTo(ax, ay);
    bitmap.LineTo(bx, by);
    ASSERT_EQ(PixelsNotWhite(bitmap), ReferenceLine(ax, ay, bx, by, 120, 120));
  }
}

// Clipping: a small bitmap acts as a window onto a larger one on which the same line lies
// whole; the window must show exactly the larger bitmap's pixels.
TEST(LineToTest, ClippedLineEqualsTheUnclippedLineSeenThroughTheBitmap) {
  constexpr int kOffset = 150;
  constexpr int kSmallWidth = 61, kSmallHeight = 43;
  std::mt19937 random(99);
  std::uniform_int_distribution<int> coordinate(-kOffset, kSmallWidth + kOffset - 1);
  ChartBitmap large(kSmallWidth + 2 * kOffset, kSmallHeight + 2 * kOffset);
  for (int trial = 0; trial < 600; ++trial) {
    const int ax = coordinate(random), ay = coordinate(random) - 9, bx = coordinate(random), by = coordinate(random) - 9;
    SCOPED_TRACE(::testing::Message() << "(" << ax << ", " << ay << ") to (" << bx << ", " << by << ")");
    ChartBitmap small(kSmallWidth, kSmallHeight);
    small.MoveTo(ax, ay);
    small.LineTo(bx, by);
    std::fill(large.Pixels(), large.Pixels() + large.Width() * large.Height(), 0xFFFFFFFFu);
    large.MoveTo(ax + kOffset, ay + kOffset);
    large.LineTo(bx + kOffset, by + kOffset);
    ASSERT_EQ(ToAscii(small), ToAscii(large, {kOffset, kOffset, kSmallWidth, kSmallHeight}));
    EXPECT_EQ(small.PenPosition(), (Pixel{bx, by}));
  }
}

// Far end points: the bitmap's pixels must be exactly the reference line's inside pixels.
// Many lines are aimed through points near the bitmap so that they cross or graze it.
TEST(LineToTest, LinesWithFarEndPointsSetExactlyTheUnclippedLinesInsidePixels) {
  struct Size {
    int width, height;
  };
  std::mt19937 random(31337);
  for (const Size size : {Size{64, 48}, Size{1040, 1040}}) {
    const int trials = size.width == 64 ? 1500 : 120;
    for (int trial = 0; trial < trials; ++trial) {
      std::int64_t ax, ay, bx, by;
      const int reach = trial % 50 == 0 ? 1000000 : 20000;
      std::uniform_int_distribution<int> far(-reach, reach);
      if (trial % 3 == 0) {
        ax = far(random), ay = far(random), bx = far(random), by = far(random);
      } else {
        // Through (px, py), a pixel in or around the bitmap, in a random direction.
        std::uniform_int_distribution<int> px(-3, size.width + 2), py(-3, size.height + 2);
        const std::int64_t cx = px(random), cy = py(random);
        std::uniform_int_distribution<int> direction(-400, 400);
        const std::int64_t ux = direction(random), uy = direction(random);
        std::uniform_int_distribution<int> lengths(1, reach / 400);
        const std::int64_t before = lengths(random), after = lengths(random);
        ax = cx - before * ux, ay = cy - before * uy, bx = cx + after * ux, by = cy + after * uy;
      }
      SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << ": (" << ax << ", " << ay << ") to ("
                                        << bx << ", " << by << ")");
      ChartBitmap bitmap(size.width, size.height);
      bitmap.MoveTo(static_cast<int>(ax), static_cast<int>(ay));
      bitmap.LineTo(static_cast<int>(bx), static_cast<int>(by));
      ASSERT_EQ(PixelsNotWhite(bitmap), ReferenceLine(ax, ay, bx, by, size.width, size.height));
      EXPECT_EQ(bitmap.PenPosition(), (Pixel{static_cast<int>(bx), static_cast<int>(by)}));
    }
  }
}

TEST(LineToTest, LinesAcrossTheWholeIntRangeClipCorrectly) {
  struct Case {
    const char* name;
    Pixel from, to;
    PixelSet expected;
  };
  PixelSet diagonal, row1, column0;
  for (int k = 0; k < 6; ++k) diagonal.insert({k, k});
  // From x -1,000,000 to 1,000,000 the line climbs one row; it passes exactly halfway at
  // x = 0, where the tie takes the lower row, so the bitmap shows only row 1.
  for (int k = 0; k < 8; ++k) row1.insert({k, 1});
  for (int k = 0; k < 6; ++k) column0.insert({0, k});
  const Case kCases[] = {
      {"farDiagonal", {-1000000, -1000000}, {1000000, 1000000}, diagonal},
      {"farDiagonalBackwards", {1000000, 1000000}, {-1000000, -1000000}, diagonal},
      {"tieAtTheLeftEdge", {-1000000, 0}, {1000000, 1}, row1},
      {"extremeInts", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, diagonal},
      {"extremeVertical", {0, INT_MAX}, {0, INT_MIN}, column0},
      {"passingBeside", {-1000000, -999990}, {1000000, 1000010}, {}},
      {"whollyAbove", {-50, -3}, {50, -1}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChartBitmap bitmap(8, 6);
    bitmap.MoveTo(c.from.x, c.from.y);
    bitmap.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(PixelsNotWhite(bitmap), c.expected);
    EXPECT_EQ(bitmap.PenPosition(), c.to);
  }
}

TEST(LineToTest, WidePenStampsASquareAtEveryLinePixel) {
  struct Case {
    const char* name;
    int width;
    Pixel from, to;
    std::string expected;
  };
  const Case kCases[] = {
      {"widthThree", 3, {2, 2}, {6, 2}, Rows({"........",
                                              ".######.",
                                              ".######.",
                                              ".######.",
                                              "........"})},
      {"widthTwoExtendsRightAndDown", 2, {2, 2}, {6, 2}, Rows({"........",
                                                               "........",
                                                               "..#####.",
                                                               "..#####.",
                                                               "........"})},
      {"widthThreeFromJustAbove", 3, {1, -1}, {5, -1}, Rows({"######..",
                                                             "........",
                                                             "........",
                                                             "........",
                                                             "........"})},
      {"widthThreeDiagonalFromOutside", 3, {-1, -1}, {3, 3}, Rows({"###.....",
                                                                  "####....",
                                                                  "####....",
                                                                  ".###....",
                                                                  "........"})},
      {"widthZeroDrawsOnePixelWide", 0, {2, 2}, {6, 2}, Rows({"........",
                                                              "........",
                                                              "..####..",
                                                              "........",
                                                              "........"})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChartBitmap bitmap(8, 5);
    bitmap.SetPenWidth(c.width);
    bitmap.MoveTo(c.from.x, c.from.y);
    bitmap.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(ToAscii(bitmap), c.expected);
    EXPECT_EQ(bitmap.PenWidth(), c.width);
  }
}

}  // namespace
}  // namespace chart
