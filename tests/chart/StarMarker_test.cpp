// Tests of the star marker: its 13 pixels, clipping, and the drawing state it leaves alone.
#include "chart/StarMarker.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

#include "chart/AsciiPicture.h"

namespace chart {
namespace {

using testing::AsciiRect;
using testing::Rows;
using testing::ToAscii;

using testing::PixelSet;
using testing::PixelsNotWhite;

// The marker is a diamond of Manhattan radius 2 about its centre: rows of 1, 3, 5, 3 and 1 pixels,
// 13 in all.
TEST(StarMarkerTest, MarkerAtTheFocusIsTheDiamondOfThirteenPixels) {
  ChartBitmap bitmap;
  DrawStarMarker(bitmap, 670, 370, kBlack);
  // The 7 by 7 window leaves a blank ring around the diamond, so a stray pixel beside it would
  // show.
  EXPECT_EQ(ToAscii(bitmap, AsciiRect{667, 367, 7, 7}), Rows({".......",
                                                              "...#...",
                                                              "..###..",
                                                              ".#####.",
                                                              "..###..",
                                                              "...#...",
                                                              "......."}));
  PixelSet expected;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (std::abs(dx) + std::abs(dy) <= 2) expected.insert({670 + dx, 370 + dy});
    }
  }
  ASSERT_EQ(expected.size(), 13u);
  EXPECT_EQ(PixelsNotWhite(bitmap), expected);
}

// The bitmap runs from 0 to 1039 each way, and only pixels inside it are set; for example, at (-2,
// 300) only the right tip (0, 300) lands inside, and at x 1042 the nearest tip, 1040, is already
// off.
TEST(StarMarkerTest, MarkerSetsOnlyItsPixelsInsideTheBitmap) {
  struct Case {
    const char* name;
    int x, y;
    PixelSet expected;
  };
  // The far-outside case uses halves of the int limits so that the offsets of ±2 stay within int.
  const Case kCases[] = {
      {"topLeftCorner", 0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}}},
      {"bottomRightCorner", 1039, 1039, {{1039, 1039}, {1038, 1039}, {1039, 1038}, {1038, 1038}, {1037, 1039}, {1039, 1037}}},
      {"aboveTopEdge", 500, -1, {{499, 0}, {500, 0}, {501, 0}, {500, 1}}},
      {"tipOnlyLeft", -2, 300, {{0, 300}}},
      {"tipOnlyBelow", 20, 1041, {{20, 1039}}},
      {"justOutsideRight", 1042, 5, {}},
      {"farOutside", INT_MIN / 2, INT_MAX / 2, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChartBitmap bitmap;
    DrawStarMarker(bitmap, c.x, c.y, kRed);
    // Equality with the whole set of non-white pixels also proves nothing outside the expected
    // pixels was painted.
    EXPECT_EQ(PixelsNotWhite(bitmap), c.expected);
    for (const auto& [x, y] : c.expected) {
      EXPECT_EQ(bitmap.ColourAt(x, y), kRed);
    }
  }
}

TEST(StarMarkerTest, MarkerLeavesPenAndPositionAndPaintsOverOtherColours) {
  // The near-black line across row 3 shows that the marker's red overwrites other colours; only x
  // 0, 1, 7 and 8 keep it.
  ChartBitmap bitmap(9, 7);
  bitmap.SetPenColour(kNearBlack);
  bitmap.MoveTo(0, 3);
  bitmap.LineTo(9, 3);
  // The pen is moved off the line and the fill set to grey only so the checks below can see that
  // the marker leaves both as they were.
  bitmap.MoveTo(2, 6);
  bitmap.SetFillColour(kGrey);
  DrawStarMarker(bitmap, 4, 3, kRed);
  EXPECT_EQ(ToAscii(bitmap), Rows({".........",
                                   "....r....",
                                   "...rrr...",
                                   "nnrrrrrnn",
                                   "...rrr...",
                                   "....r....",
                                   "........."}));
  EXPECT_EQ(bitmap.PenColour(), kNearBlack);
  EXPECT_EQ(bitmap.PenWidth(), 1);
  EXPECT_EQ(bitmap.FillColour(), kGrey);
  EXPECT_EQ(bitmap.PenPosition(), (Pixel{2, 6}));
}

}  // namespace
}  // namespace chart
