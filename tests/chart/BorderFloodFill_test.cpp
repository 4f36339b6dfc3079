// Tests of BorderFloodFill: walls of the border colour, pass-through of the fill colour,
// seeds that paint nothing, and agreement with a plain breadth-first reference fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "chart/AsciiPicture.h"
#include "chart/ChartBitmap.h"

namespace chart {
namespace {

using testing::PaintAscii;
using testing::Rows;
using testing::ToAscii;

// The reference: a breadth-first search over the pixels as they were before the fill,
// then paints what it reached.
void ReferenceFill(std::vector<std::uint32_t>& pixels, int width, int height, int seedX, int seedY, TColor border,
                   TColor fill) {
  if (seedX < 0 || seedX >= width || seedY < 0 || seedY >= height) return;
  const std::uint32_t wall = PixelFromColour(border);
  if (pixels[seedY * width + seedX] == wall) return;
  std::vector<char> reached(pixels.size(), 0);
  std::deque<int> queue{seedY * width + seedX};
  reached[seedY * width + seedX] = 1;
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    const int x = at % width, y = at / width;
    const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [nx, ny] : neighbours) {
      if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
      const int next = ny * width + nx;
      if (reached[next] || pixels[next] == wall) continue;
      reached[next] = 1;
      queue.push_back(next);
    }
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (reached[i]) pixels[i] = PixelFromColour(fill);
  }
}

std::vector<std::uint32_t> PixelsOf(const ChartBitmap& bitmap) {
  return {bitmap.Pixels(), bitmap.Pixels() + static_cast<std::size_t>(bitmap.Width()) * bitmap.Height()};
}

ChartBitmap FromPixels(const std::vector<std::uint32_t>& pixels, int width, int height) {
  ChartBitmap bitmap(width, height);
  std::copy(pixels.begin(), pixels.end(), bitmap.Pixels());
  return bitmap;
}

// A diamond of one-pixel black lines with diagonal steps, a near-black stroke and a red
// pixel inside it, and a near-black stroke outside.
ChartBitmap DiamondBitmap() {
  ChartBitmap bitmap(13, 11);
  PaintAscii(bitmap, 0, 0,
             {".............",
              "......#......",
              ".....#.#.....",
              "....#...#....",
              "...#.nnn.#...",
              "..#...r...#..",
              "...#.....#...",
              "....#...#..n.",
              ".....#.#...n.",
              "......#....n.",
              "............."});
  return bitmap;
}

TEST(BorderFloodFillTest, FillStaysInsideADiagonalWallAndPaintsOverOtherColours) {
  ChartBitmap bitmap = DiamondBitmap();
  bitmap.SetFillColour(kGrey);
  bitmap.BorderFloodFill(6, 3, kBlack);
  EXPECT_EQ(ToAscii(bitmap), Rows({".............",
                                   "......#......",
                                   ".....#g#.....",
                                   "....#ggg#....",
                                   "...#ggggg#...",
                                   "..#ggggggg#..",
                                   "...#ggggg#...",
                                   "....#ggg#..n.",
                                   ".....#g#...n.",
                                   "......#....n.",
                                   "............."}));
}

TEST(BorderFloodFillTest, FillOutsideADiagonalWallLeavesTheInside) {
  ChartBitmap bitmap = DiamondBitmap();
  bitmap.SetFillColour(kGrey);
  bitmap.BorderFloodFill(0, 0, kBlack);
  EXPECT_EQ(ToAscii(bitmap), Rows({"ggggggggggggg",
                                   "gggggg#gggggg",
                                   "ggggg#.#ggggg",
                                   "gggg#...#gggg",
                                   "ggg#.nnn.#ggg",
                                   "gg#...r...#gg",
                                   "ggg#.....#ggg",
                                   "gggg#...#gggg",
                                   "ggggg#.#ggggg",
                                   "gggggg#gggggg",
                                   "ggggggggggggg"}));
}

TEST(BorderFloodFillTest, NearBlackLineDoesNotStopTheFill) {
  ChartBitmap bitmap(9, 5);
  PaintAscii(bitmap, 0, 0,
             {"#########",
              "#...n...#",
              "#..n....#",
              "#.n.....#",
              "#########"});
  bitmap.SetFillColour(kGrey);
  bitmap.BorderFloodFill(1, 1, kBlack);
  EXPECT_EQ(ToAscii(bitmap), Rows({"#########",
                                   "#ggggggg#",
                                   "#ggggggg#",
                                   "#ggggggg#",
                                   "#########"}));
}

TEST(BorderFloodFillTest, SeedsThatPaintNothing) {
  struct Case {
    const char* name;
    int x, y;
  };
  const Case kCases[] = {
      {"onTheBorderColour", 6, 1},  {"leftOfTheBitmap", -1, 5}, {"aboveTheBitmap", 5, -1},
      {"rightOfTheBitmap", 13, 0},  {"belowTheBitmap", 0, 11},  {"farOutside", INT_MIN, INT_MAX},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChartBitmap bitmap = DiamondBitmap();
    const std::vector<std::uint32_t> before = PixelsOf(bitmap);
    bitmap.SetFillColour(kGrey);
    bitmap.BorderFloodFill(c.x, c.y, kBlack);
    EXPECT_EQ(PixelsOf(bitmap), before);
  }
}

TEST(BorderFloodFillTest, FillPassesThroughPixelsAlreadyInTheFillColour) {
  // Grey strokes cut the enclosure into three rooms; grey is the fill colour, not the border.
  ChartBitmap bitmap(11, 5);
  PaintAscii(bitmap, 0, 0,
             {"###########",
              "#..g..g.r.#",
              "#..g..g...#",
              "#..g..g...#",
              "###########"});
  bitmap.SetFillColour(kGrey);
  bitmap.BorderFloodFill(1, 2, kBlack);
  EXPECT_EQ(ToAscii(bitmap), Rows({"###########",
                                   "#ggggggggg#",
                                   "#ggggggggg#",
                                   "#ggggggggg#",
                                   "###########"}));
  // A region wholly of the fill colour is painted again and nothing else changes; the next
  // fill of another colour then still reaches all of it.
  bitmap.BorderFloodFill(9, 3, kBlack);
  EXPECT_EQ(ToAscii(bitmap, {1, 1, 9, 3}), Rows({"ggggggggg", "ggggggggg", "ggggggggg"}));
  bitmap.SetFillColour(testing::kBlue);
  bitmap.BorderFloodFill(5, 1, kBlack);
  EXPECT_EQ(ToAscii(bitmap, {0, 0, 11, 5}), Rows({"###########",
                                                 "#bbbbbbbbb#",
                                                 "#bbbbbbbbb#",
                                                 "#bbbbbbbbb#",
                                                 "###########"}));
}

TEST(BorderFloodFillTest, FillInTheBorderColourPaintsTheRegionAsWall) {
  ChartBitmap bitmap = DiamondBitmap();
  bitmap.SetFillColour(kBlack);
  bitmap.BorderFloodFill(6, 5, kBlack);
  EXPECT_EQ(ToAscii(bitmap, {2, 1, 9, 9}), Rows({"....#....",
                                                "...###...",
                                                "..#####..",
                                                ".#######.",
                                                "#########",
                                                ".#######.",
                                                "..#####..",
                                                "...###...",
                                                "....#...."}));
}

TEST(BorderFloodFillTest, FillOfTheWhiteChartBitmapPaintsEveryPixel) {
  for (const Pixel seed : {Pixel{2, 2}, Pixel{1038, 1038}, Pixel{520, 0}, Pixel{0, 1039}, Pixel{1039, 517}}) {
    SCOPED_TRACE(::testing::Message() << "seed (" << seed.x << ", " << seed.y << ")");
    ChartBitmap bitmap;
    bitmap.SetFillColour(kGrey);
    bitmap.BorderFloodFill(seed.x, seed.y, kBlack);
    int grey = 0;
    for (int i = 0; i < 1040 * 1040; ++i) {
      grey += bitmap.Pixels()[i] == PixelFromColour(kGrey) ? 1 : 0;
    }
    EXPECT_EQ(grey, 1081600);
  }
}

// Walls that make the fill wind through the whole chart: vertical walls at every other
// column with the gap alternately at the bottom and the top (one pixel wide corridors, so
// every row splits into 520 runs), and the same turned by a quarter. A recursive fill would
// overflow the stack here; the result must equal the reference fill.
TEST(BorderFloodFillTest, SerpentineWallsOverTheWholeChartMatchTheReference) {
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical walls" : "horizontal walls");
    ChartBitmap bitmap;
    std::uint32_t* pixels = bitmap.Pixels();
    for (int wall = 1; wall < 1040; wall += 2) {
      const int gap = (wall / 2) % 2 == 0 ? 1039 : 0;
      for (int along = 0; along < 1040; ++along) {
        if (along == gap) continue;
        const int x = vertical ? wall : along;
        const int y = vertical ? along : wall;
        pixels[y * 1040 + x] = PixelFromColour(kBlack);
      }
    }
    // A few near-black and grey pixels in the corridors (even columns or rows), which the
    // fill must cross.
    for (int i = 0; i < 1040; i += 7) {
      const int across = (i / 7 * 2) % 1040;
      const int along = i * 37 % 1040;
      const int x = vertical ? across : along;
      const int y = vertical ? along : across;
      pixels[y * 1040 + x] = PixelFromColour(i % 2 ? kNearBlack : kGrey);
    }
    std::vector<std::uint32_t> expected = PixelsOf(bitmap);
    ReferenceFill(expected, 1040, 1040, 0, 0, kBlack, kGrey);
    bitmap.SetFillColour(kGrey);
    bitmap.BorderFloodFill(0, 0, kBlack);
    EXPECT_TRUE(PixelsOf(bitmap) == expected);
    int grey = 0;
    for (int i = 0; i < 1040 * 1040; ++i) {
      grey += bitmap.Pixels()[i] == PixelFromColour(kGrey) ? 1 : 0;
    }
    EXPECT_EQ(grey, 1040 * 1040 - 520 * 1039);
  }
}

// Random pictures of several colours on bitmaps of many sizes (widths around the 64-pixel
// words of the fill's bookkeeping among them); several fills in a row on the same bitmap,
// each compared with the reference.
TEST(BorderFloodFillTest, RandomBitmapsMatchTheReference) {
  const TColor kPalette[] = {kWhite, kBlack, kNearBlack, kGrey, kRed};
  std::mt19937 random(4242);
  std::uniform_int_distribution<int> widths(1, 140), heights(1, 40), density(0, 100), colours(0, 4);
  for (int trial = 0; trial < 400; ++trial) {
    const int width = trial < 8 ? std::vector<int>{1, 3, 4, 63, 64, 65, 128, 130}[trial] : widths(random);
    const int height = heights(random);
    ChartBitmap bitmap(width, height);
    const int wallPercent = density(random) / 2;
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < width * height; ++i) {
      const int roll = percent(random);
      const TColor colour = roll < wallPercent ? kBlack : kPalette[roll % 5 == 0 ? colours(random) : roll % 3 == 0 ? 3 : 0];
      bitmap.Pixels()[i] = PixelFromColour(colour);
    }
    std::vector<std::uint32_t> expected = PixelsOf(bitmap);
    std::uniform_int_distribution<int> seedX(-2, width + 1), seedY(-2, height + 1);
    for (int fill = 0; fill < 6; ++fill) {
      const TColor border = fill % 3 == 2 ? kPalette[colours(random)] : kBlack;
      const TColor paint = kPalette[colours(random)];
      const int x = seedX(random), y = seedY(random);
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " " << width << "x" << height << " fill " << fill
                                        << " seed (" << x << ", " << y << ") border " << border << " paint " << paint);
      ReferenceFill(expected, width, height, x, y, border, paint);
      bitmap.SetFillColour(paint);
      bitmap.BorderFloodFill(x, y, border);
      ASSERT_EQ(ToAscii(bitmap), ToAscii(FromPixels(expected, width, height)));
    }
  }
}

}  // namespace
}  // namespace chart
