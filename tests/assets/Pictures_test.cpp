// The pictures' sizes, the white background, the tip's lines, and the PNG decoding against Qt's.
#include <algorithm>
#include <cstdint>
#include <functional>

#include <QImage>
#include <gtest/gtest.h>

#include "PictureTesting.h"
#include "assets/EmbeddedFiles.h"
#include "assets/Pictures.h"

namespace assets {
namespace {

using testing::Box;
using testing::BoxOf;
using testing::Rgb;

TEST(WhiteBackground, IsTheWholeChartInWhite) {
  const chart::Picture white = WhiteBackground();
  ASSERT_EQ(white.Width, 1040);
  ASSERT_EQ(white.Height, 1040);
  ASSERT_EQ(white.Pixels.size(), 1081600u);
  EXPECT_TRUE(std::all_of(white.Pixels.begin(), white.Pixels.end(), [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
  // Copies may rely on this instead of reading the pixels.
  EXPECT_EQ(white.SolidPixel, 0xFFFFFFFFu);
}

struct SizeCase {
  const char* name;
  std::function<chart::Picture()> decode;
  int width, height;
};

TEST(Pictures, DecodeToTheirSizesFullyOpaque) {
  const SizeCase cases[] = {
      {"observed orbits", ObservedOrbits, 800, 570},
      {"tip", Tip, 190, 196},
      {"intro page", IntroPage, 996, 620},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const chart::Picture picture = c.decode();
    EXPECT_EQ(picture.Width, c.width);
    EXPECT_EQ(picture.Height, c.height);
    ASSERT_EQ(picture.Pixels.size(), static_cast<std::size_t>(c.width) * c.height);
    EXPECT_TRUE(std::all_of(picture.Pixels.begin(), picture.Pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; }));
    EXPECT_FALSE(picture.SolidPixel.has_value());
  }
}

// libpng must hand over the stored bytes unchanged (no gamma or colour-space conversion):
// Qt's own PNG reader sees the same pixels.
TEST(Pictures, PngDecodingKeepsTheStoredColoursExactly) {
  struct Case {
    const char* name;
    std::span<const std::uint8_t> bytes;
    chart::Picture picture;
  };
  const Case cases[] = {{"observed orbits", embedded::ObservedOrbitsPng(), ObservedOrbits()},
                        {"tip", embedded::TipPng(), Tip()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage reference;
    ASSERT_TRUE(reference.loadFromData(c.bytes.data(), static_cast<int>(c.bytes.size()), "PNG"));
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.width(), c.picture.Width);
    ASSERT_EQ(reference.height(), c.picture.Height);
    int differences = 0;
    for (int y = 0; y < reference.height(); ++y)
      for (int x = 0; x < reference.width(); ++x) differences += reference.pixel(x, y) != c.picture.At(x, y);
    EXPECT_EQ(differences, 0);
  }
}

// The tip's seven lines, each within its rows, left-aligned at x 10 to 14.
TEST(Tip, LinesStandInTheirRows) {
  const chart::Picture tip = Tip();
  struct Line {
    const char* text;
    int top, bottom;
  };
  const Line lines[] = {
      {"Mögliche Anpassung:", 10, 25}, {"e=0,591", 33, 48},         {"ω=329,2°", 58, 74},
      {"i=136,3°", 84, 100},           {"Ω=45,4°", 110, 126},       {"a_A = Schieberegler", 137, 152},
      {"(Anpassung finden)", 160, 175},
  };
  int previousBottom = -1;
  for (std::size_t k = 0; k < std::size(lines); ++k) {
    const Line& line = lines[k];
    SCOPED_TRACE(line.text);
    // The band from just below the previous line to just above the next one.
    const int bandTop = previousBottom + 1;
    const int bandBottom = k + 1 < std::size(lines) ? lines[k + 1].top - 1 : tip.Height - 1;
    const Box ink = BoxOf(tip, {0, bandTop, tip.Width - 1, bandBottom}, testing::IsDark);
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR(ink.top, line.top, 1);
    EXPECT_NEAR(ink.bottom, line.bottom, 1);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 14);
    EXPECT_LT(ink.right, tip.Width - 4);
    previousBottom = line.bottom;
  }
  // The heading is underlined on row 25 from x 10 to 178.
  for (int x = 10; x <= 178; ++x) EXPECT_TRUE(testing::IsDark(testing::RgbAt(tip, x, 25))) << "x " << x;
  EXPECT_FALSE(testing::IsDark(testing::RgbAt(tip, 9, 25)));
  EXPECT_FALSE(testing::IsDark(testing::RgbAt(tip, 179, 25)));
}

TEST(Tip, IsBlackOnWhiteWithGreyEdgesOnly) {
  const chart::Picture tip = Tip();
  for (std::uint32_t pixel : tip.Pixels) {
    const Rgb c = testing::RgbOf(pixel);
    ASSERT_TRUE(c.r == c.g && c.g == c.b) << c.r << "," << c.g << "," << c.b;
  }
  EXPECT_TRUE(testing::IsWhite(testing::RgbAt(tip, 0, 0)));
  EXPECT_TRUE(testing::IsWhite(testing::RgbAt(tip, 189, 195)));
}

}  // namespace
}  // namespace assets
