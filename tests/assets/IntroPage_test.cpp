// The intro page: the JPEG file's structure and tables, and the layout of the decoded page.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <gtest/gtest.h>

#include "ConicFit.h"
#include "JpegMarkers.h"
#include "PictureTesting.h"
#include "assets/Pictures.h"

namespace assets {
namespace {

using testing::Box;
using testing::BoxOf;
using testing::JpegLayout;
using testing::Rgb;
using testing::SegmentsWith;

// What libjpeg itself writes for a picture at quality 94 with its standard settings: written
// here, apart from the generator's encoder, so that a change there shows against it.
JpegLayout ReferenceLayout() {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = 16;
  cinfo.image_height = 16;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 94, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(16 * 3, 128);
  JSAMPROW rows[1] = {row.data()};
  while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  const std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return testing::ParseJpeg(bytes);
}

TEST(IntroPageJpeg, IsOneBaselineFrameInAPlainJfif101File) {
  const std::span<const std::uint8_t> bytes = IntroPageJpeg();
  const JpegLayout layout = testing::ParseJpeg(bytes);

  // SOI, then the JFIF header: version 1.01, 96 x 96 dots per inch, no thumbnail.
  ASSERT_GE(layout.segments.size(), 2u);
  EXPECT_EQ(layout.segments[0].marker, 0xD8);
  EXPECT_EQ(layout.segments[1].marker, 0xE0);
  const std::vector<std::uint8_t> jfif = {'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 96, 0, 96, 0, 0};
  EXPECT_EQ(layout.segments[1].payload, jfif);

  for (const testing::JpegSegment& s : layout.segments) {
    SCOPED_TRACE(::testing::Message() << "marker 0x" << std::hex << int(s.marker));
    EXPECT_FALSE(s.marker > 0xE0 && s.marker <= 0xEF) << "another application segment";
    EXPECT_NE(s.marker, 0xFE) << "a comment";
    EXPECT_NE(s.marker, 0xDD) << "a restart interval";
    const bool frame = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 && s.marker != 0xC8 && s.marker != 0xCC;
    EXPECT_TRUE(!frame || s.marker == 0xC0) << "not a baseline frame";
  }

  // SOF0: 8-bit samples, 620 rows of 996, Y 2 x 2 with table 0, Cb and Cr 1 x 1 with table 1.
  const auto frames = SegmentsWith(layout, 0xC0);
  ASSERT_EQ(frames.size(), 1u);
  const std::vector<std::uint8_t> frame = {8, 620 >> 8, 620 & 0xFF, 996 >> 8, 996 & 0xFF, 3,
                                           1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  EXPECT_EQ(frames[0]->payload, frame);

  // One interleaved scan of all three components, sequential (0..63, no approximation).
  const auto scans = SegmentsWith(layout, 0xDA);
  ASSERT_EQ(scans.size(), 1u);
  const std::vector<std::uint8_t>& scan = scans[0]->payload;
  ASSERT_EQ(scan.size(), 10u);
  EXPECT_EQ(scan[0], 3);
  EXPECT_EQ(scan[7], 0);
  EXPECT_EQ(scan[8], 63);
  EXPECT_EQ(scan[9], 0);

  // The scan runs to the EOI that ends the file, without restart markers.
  EXPECT_EQ(layout.restartMarkers, 0u);
  EXPECT_EQ(layout.endMarker, 0xD9);
  EXPECT_EQ(layout.scanEnd + 2, bytes.size());
}

TEST(IntroPageJpeg, TablesAreLibjpegsStandardTablesAtQuality94) {
  const JpegLayout layout = testing::ParseJpeg(IntroPageJpeg());
  const JpegLayout reference = ReferenceLayout();
  const auto payloads = [](const JpegLayout& l, std::uint8_t marker) {
    std::vector<std::vector<std::uint8_t>> result;
    for (const auto* s : SegmentsWith(l, marker)) result.push_back(s->payload);
    return result;
  };
  const auto quantization = payloads(layout, 0xDB);
  EXPECT_EQ(quantization, payloads(reference, 0xDB));
  // Not optimized: the four standard Huffman tables of Annex K.
  EXPECT_EQ(payloads(layout, 0xC4), payloads(reference, 0xC4));

  // Annex K scaled to 12 % (quality 94): luminance 16, 11, 12 in zigzag order give 2, 1, 1;
  // chrominance 17, 18, 18 give 2, 2, 2.
  ASSERT_FALSE(quantization.empty());
  std::vector<std::uint8_t> all;
  for (const auto& p : quantization) all.insert(all.end(), p.begin(), p.end());
  ASSERT_EQ(all.size(), 2u * 65u);
  EXPECT_EQ(all[0], 0x00);  // 8-bit table 0
  EXPECT_EQ((std::vector<std::uint8_t>{all[1], all[2], all[3]}), (std::vector<std::uint8_t>{2, 1, 1}));
  EXPECT_EQ(all[65], 0x01);  // 8-bit table 1
  EXPECT_EQ((std::vector<std::uint8_t>{all[66], all[67], all[68]}), (std::vector<std::uint8_t>{2, 2, 2}));
}

class IntroPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { page_ = new chart::Picture(IntroPage()); }
  static void TearDownTestSuite() {
    delete page_;
    page_ = nullptr;
  }
  static const chart::Picture& P() { return *page_; }
  static Rgb At(int x, int y) { return testing::RgbAt(*page_, x, y); }

 private:
  static inline chart::Picture* page_ = nullptr;
};

bool IsGreyNear(Rgb c, int level, int tolerance) {
  return std::abs(c.r - level) <= tolerance && std::abs(c.g - level) <= tolerance && std::abs(c.b - level) <= tolerance;
}

TEST_F(IntroPageTest, RowsBelowTheHoldersViewAreWhite) {
  ASSERT_EQ(P().Width, 996);
  ASSERT_EQ(P().Height, 620);
  for (int y = 585; y < 620; ++y)
    for (int x = 0; x < 996; ++x) {
      const Rgb c = At(x, y);
      ASSERT_TRUE(c.r >= 250 && c.g >= 250 && c.b >= 250) << x << "," << y;
    }
}

TEST_F(IntroPageTest, HeadingRuleAndTextColumnStandWhereTheLayoutPutsThem) {
  const Box heading = BoxOf(P(), {0, 0, 452, 45}, testing::IsDark);
  EXPECT_NEAR(heading.top, 19, 1);
  EXPECT_NEAR(heading.bottom, 34, 1);
  EXPECT_NEAR(heading.left, 112, 4);
  EXPECT_NEAR(heading.right, 345, 4);
  EXPECT_LE(std::abs((heading.left + heading.right) - (17 + 441)), 2) << "centred over the column";

  for (int x = 17; x <= 441; ++x) EXPECT_TRUE(IsGreyNear(At(x, 54), 160, 12)) << "rule at x " << x;
  EXPECT_TRUE(IsGreyNear(At(16, 54), 255, 6));
  EXPECT_TRUE(IsGreyNear(At(442, 54), 255, 6));

  const Box text = BoxOf(P(), {0, 60, 452, 619}, testing::IsDark);
  EXPECT_NEAR(text.top, 89, 1);
  EXPECT_NEAR(text.bottom, 548, 1);
  EXPECT_NEAR(text.left, 17, 2);
  EXPECT_NEAR(text.right, 441, 1);

  // Twenty lines, one every 23.4 rows: the gaps between them are free of ink.
  int lines = 0;
  bool inLine = false;
  for (int y = 60; y < 585; ++y) {
    bool ink = false;
    for (int x = 17; x <= 441 && !ink; ++x) ink = testing::IsDark(At(x, y));
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  EXPECT_EQ(lines, 20);
}

TEST_F(IntroPageTest, ChartFrameAxesAndTicksAreGrey) {
  // The frame: two pixels wide with its outer edges on x 461 and 968, y 87 and 377.
  for (int y = 100; y <= 360; y += 20) {
    EXPECT_TRUE(IsGreyNear(At(461, y), 127, 12)) << y;
    EXPECT_TRUE(IsGreyNear(At(462, y), 127, 12)) << y;
    EXPECT_TRUE(IsGreyNear(At(967, y), 127, 12)) << y;
    EXPECT_TRUE(IsGreyNear(At(968, y), 127, 12)) << y;
    EXPECT_TRUE(IsGreyNear(At(459, y), 255, 8)) << y;
    EXPECT_TRUE(IsGreyNear(At(970, y), 255, 8)) << y;
  }
  for (int x = 480; x <= 950; x += 30) {
    EXPECT_TRUE(IsGreyNear(At(x, 87), 127, 12)) << x;
    EXPECT_TRUE(IsGreyNear(At(x, 88), 127, 12)) << x;
    EXPECT_TRUE(IsGreyNear(At(x, 376), 127, 12)) << x;
    EXPECT_TRUE(IsGreyNear(At(x, 377), 127, 12)) << x;
  }
  // The axes cross at (773, 261); ticks every 32.5 pixels reach two rows above the axis.
  EXPECT_TRUE(IsGreyNear(At(470, 261), 100, 14));
  EXPECT_TRUE(IsGreyNear(At(773, 95), 100, 14));
  EXPECT_TRUE(IsGreyNear(At(773, 370), 100, 14));
  int ticks = 0;
  const auto tickGrey = [](Rgb c) { return IsGreyNear(c, 100, 40); };
  for (int x = 465; x <= 965; ++x) ticks += x != 773 && tickGrey(At(x, 259)) && !tickGrey(At(x - 1, 259));
  EXPECT_EQ(ticks, 9 + 5);
}

struct SmallEllipseCase {
  const char* name;
  bool (*isStroke)(Rgb);
  double (*strength)(Rgb);
  testing::Ellipse expected;
};

bool RedStroke(Rgb c) { return c.r > 200 && c.r - c.g > 60 && std::abs(c.g - c.b) < 40; }
bool BlueStroke(Rgb c) { return c.b > 200 && c.b - c.r > 60 && std::abs(c.r - c.g) < 40; }
double RedWeight(Rgb c) { return (c.r - (c.g + c.b) / 2.0) / 255; }
double BlueWeight(Rgb c) { return (c.b - (c.r + c.g) / 2.0) / 255; }

// The observed orbits at 32.5 pixels per arcsecond about the crossing of the axes.
TEST_F(IntroPageTest, ChartShowsBothOrbitsAtItsScale) {
  const SmallEllipseCase cases[] = {
      {"red", RedStroke, RedWeight, {688.9, 227.3, 157.5, 98.7, 33.8}},
      {"blue", BlueStroke, BlueWeight, {813.9, 277.9, 77.8, 48.6, 33.8}},
  };
  for (const SmallEllipseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<testing::WeightedPoint> points;
    for (int y = 89; y <= 375; ++y)
      for (int x = 463; x <= 966; ++x)
        if (c.isStroke(At(x, y))) points.push_back({double(x), double(y), c.strength(At(x, y))});
    const testing::Ellipse e = testing::FitEllipse(points);
    EXPECT_NEAR(e.centreX, c.expected.centreX, 1.0);
    EXPECT_NEAR(e.centreY, c.expected.centreY, 1.0);
    EXPECT_NEAR(e.semiMajor, c.expected.semiMajor, 1.0);
    EXPECT_NEAR(e.semiMinor, c.expected.semiMinor, 1.0);
    EXPECT_NEAR(e.directionDegrees, c.expected.directionDegrees, 1.0);
  }
}

}  // namespace
}  // namespace assets
