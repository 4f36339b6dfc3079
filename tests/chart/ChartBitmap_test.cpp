// Tests of the chart bitmap's creation, single pixels and picture copies.
#include "chart/ChartBitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "chart/AsciiPicture.h"

namespace chart {
namespace {

using testing::AsciiRect;
using testing::Rows;
using testing::ToAscii;

TEST(ChartBitmapTest, NewBitmapIsWhiteWithInitialDrawingState) {
  const ChartBitmap bitmap;
  ASSERT_EQ(bitmap.Width(), 1040);
  ASSERT_EQ(bitmap.Height(), 1040);
  int white = 0;
  for (int i = 0; i < 1040 * 1040; ++i) {
    white += bitmap.Pixels()[i] == 0xFFFFFFFFu ? 1 : 0;
  }
  EXPECT_EQ(white, 1081600);
  EXPECT_EQ(bitmap.PenColour(), kBlack);
  EXPECT_EQ(bitmap.PenWidth(), 1);
  EXPECT_EQ(bitmap.FillColour(), kWhite);
  EXPECT_EQ(bitmap.PenPosition(), (Pixel{0, 0}));
}

// The cases cover the four corners of the 7 x 5 bitmap, points one past each edge, and extreme
// ints, so the bounds test must not overflow when it adds to or compares the coordinates.
TEST(ChartBitmapTest, SetPixelStoresTheColourAsAScreenPixelAndSkipsOutsidePixels) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case kCases[] = {
      {0, 0, true},       {5, 3, true},       {6, 0, true},        {0, 4, true},         {6, 4, true},
      {-1, 0, false},     {0, -1, false},     {7, 2, false},       {3, 5, false},        {7, 5, false},
      {INT_MIN, 0, false}, {0, INT_MAX, false}, {INT_MAX, INT_MIN, false},
  };
  ChartBitmap bitmap(7, 5);
  int inside = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    // SetPixel is called for outside points too and must write nothing there; the count of changed
    // pixels at the end checks this.
    bitmap.SetPixel(c.x, c.y, RGB(1, 2, 3));
    ASSERT_EQ(bitmap.Contains(c.x, c.y), c.inside);
    if (c.inside) {
      ++inside;
      // RGB(1, 2, 3) is stored as 0xFF010203, an opaque top byte followed by red, green and blue,
      // and ColourAt must give the same colour back.
      EXPECT_EQ(bitmap.PixelAt(c.x, c.y), 0xFF010203u);
      EXPECT_EQ(bitmap.ColourAt(c.x, c.y), RGB(1, 2, 3));
    }
  }
  // The inside cases are five distinct points, so exactly five pixels may differ from white.
  int changed = 0;
  for (int i = 0; i < 7 * 5; ++i) {
    changed += bitmap.Pixels()[i] != 0xFFFFFFFFu ? 1 : 0;
  }
  EXPECT_EQ(changed, inside);
}

// A 5 x 4 picture whose pixels all differ, white among them, so a misplaced or dropped
// pixel shows.
chart::Picture NumberedPicture() {
  chart::Picture picture;
  picture.Width = 5;
  picture.Height = 4;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      // Pixel (x, y) gets y * 16 + x + 1 under an opaque top byte, so each value differs; for
      // example, (2, 1) gets 0xFF000013.
      picture.Pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(y * 16 + x + 1));
    }
  }
  // Index 7 is (2, 1), which is turned white, so a copy that skips white pixels would leave that
  // pixel unchanged and fail.
  picture.Pixels[7] = 0xFFFFFFFFu;
  return picture;
}

// A picture known to be one colour throughout, which is drawn by writing alone.
chart::Picture SolidPicture() {
  chart::Picture picture;
  picture.Width = 5;
  picture.Height = 4;
  picture.Pixels.assign(5 * 4, PixelFromColour(kWhite));
  // SolidPixel marks the picture as a single colour, and the drawn result must match what the
  // per-pixel copy would give.
  picture.SolidPixel = PixelFromColour(kWhite);
  return picture;
}

TEST(ChartBitmapTest, DrawPictureCopiesOpaqueAndClipsAtEveryEdge) {
  struct Case {
    const char* name;
    int x, y;
  };
  // The offsets place the 5 x 4 picture inside, across each edge and corner, and just off each
  // side (-5 covers columns -5 to -1). They also place it at INT_MIN and INT_MAX, where x plus the
  // width would overflow an int.
  const Case kCases[] = {
      {"inside", 3, 2},        {"leftEdge", -2, 3},      {"rightEdge", 9, 1},     {"topEdge", 4, -3},
      {"bottomEdge", 2, 8},    {"topLeft", -3, -2},      {"bottomRight", 10, 8},  {"topRight", 8, -1},
      {"bottomLeft", -4, 7},   {"justLeft", -5, 2},      {"justRight", 12, 2},    {"justAbove", 2, -4},
      {"justBelow", 2, 10},    {"farLeftHigh", INT_MIN, INT_MIN},                  {"farRightLow", INT_MAX, INT_MAX},
      {"nearIntMax", INT_MAX - 2, 3},
  };
  for (const chart::Picture& picture : {NumberedPicture(), SolidPicture()}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(picture.SolidPixel ? "solid" : "numbered");
      // A black bitmap with a red diagonal: every pixel the picture covers must change,
      // the white one included.
      ChartBitmap bitmap(12, 10);
      for (int i = 0; i < 12 * 10; ++i) {
        // Every 13th pixel is red; with rows of 12 this steps one row down and one column right,
        // and neither colour occurs in either picture.
        bitmap.Pixels()[i] = PixelFromColour(i % 13 == 0 ? kRed : kBlack);
      }
      bitmap.SetPenColour(kRed);
      bitmap.MoveTo(4, 5);
      bitmap.DrawPicture(c.x, c.y, picture);
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
          // The offsets are taken in 64 bits because x - INT_MIN overflows an int; a pixel counts
          // as covered only when both offsets fall inside the picture.
          const std::int64_t px = std::int64_t{x} - c.x;
          const std::int64_t py = std::int64_t{y} - c.y;
          const bool covered = px >= 0 && px < picture.Width && py >= 0 && py < picture.Height;
          const std::uint32_t expected =
              covered ? picture.At(static_cast<int>(px), static_cast<int>(py))
                      : PixelFromColour((y * 12 + x) % 13 == 0 ? kRed : kBlack);
          ASSERT_EQ(bitmap.PixelAt(x, y), expected) << "at (" << x << ", " << y << ")";
        }
      }
      // DrawPicture must leave the pen colour and position set before it unchanged.
      EXPECT_EQ(bitmap.PenColour(), kRed);
      EXPECT_EQ(bitmap.PenPosition(), (Pixel{4, 5}));
    }
  }
}

TEST(ChartBitmapTest, DrawPictureLargerThanTheBitmapCoversIt) {
  chart::Picture picture;
  picture.Width = 9;
  picture.Height = 8;
  picture.Pixels.assign(9 * 8, PixelFromColour(kGrey));
  // Placed at (-2, -1), the picture's column 3 and row 2 fall on the bitmap at (3 - 2, 2 - 1) =
  // (1, 1).
  picture.Pixels[2 * 9 + 3] = PixelFromColour(kRed);  // lands on (1, 1)
  ChartBitmap bitmap(4, 3);
  bitmap.DrawPicture(-2, -1, picture);
  EXPECT_EQ(ToAscii(bitmap), Rows({"gggg",
                                   "grgg",
                                   "gggg"}));
}

TEST(ChartBitmapTest, WhitePictureReplacesAComposedChart) {
  ChartBitmap bitmap(6, 4);
  bitmap.SetPenColour(kNearBlack);
  bitmap.MoveTo(0, 1);
  // This draws row 1 from x 0 to 5 in near-black, and a red pixel follows; the white picture drawn
  // at (0, 0) must cover both.
  bitmap.LineTo(6, 1);
  bitmap.SetPixel(2, 3, kRed);
  chart::Picture white;
  white.Width = 6;
  white.Height = 4;
  white.Pixels.assign(24, PixelFromColour(kWhite));
  bitmap.DrawPicture(0, 0, white);
  EXPECT_EQ(ToAscii(bitmap, AsciiRect{0, 0, 6, 4}), Rows({"......",
                                                          "......",
                                                          "......",
                                                          "......"}));
}

}  // namespace
}  // namespace chart
