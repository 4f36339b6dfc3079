// The browser build's PNG encoder, which has no libpng, read back by libpng: every pixel as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <png.h>

#include "assets/PngEncoder.h"
#include "chart/ChartBitmap.h"

namespace {

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

Decoded DecodeWithLibpng(const std::vector<std::uint8_t>& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << "libpng refuses the file: " << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  Decoded decoded{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "libpng cannot read the pixels: " << image.message;
    png_image_free(&image);
    return {};
  }
  return decoded;
}

// The region's pixels as R, G, B bytes, as the file must hold them.
std::vector<std::uint8_t> RgbOf(const chart::ChartBitmap& bitmap, const assets::PixelRegion& region) {
  std::vector<std::uint8_t> rgb;
  for (int y = region.top; y < region.top + region.height; ++y)
    for (int x = region.left; x < region.left + region.width; ++x) {
      const std::uint32_t pixel = bitmap.PixelAt(x, y);
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                             static_cast<std::uint8_t>(pixel)});
    }
  return rgb;
}

// What the encoder meets: long runs of white, rows that repeat, a chart's thin lines, and
// noise that nothing repeats in (literals only, the largest output).
chart::ChartBitmap Bitmap(const std::string& kind, int width, int height) {
  chart::ChartBitmap bitmap(width, height);
  std::mt19937 random(20261217);
  std::uint32_t* pixels = bitmap.Pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * width + x];
      if (kind == "noise") pixel = 0xFF000000u | (random() & 0xFFFFFFu);
      else if (kind == "stripes") pixel = (x / 7) % 2 ? 0xFF2040C0u : 0xFFFFFFFFu;
      else if (kind == "lines" && (x == y || x == width / 2 || y % 97 == 0)) pixel = 0xFF00A000u;
    }
  return bitmap;
}

TEST(PngWithoutLibpng, LibpngReadsBackEveryPixel) {
  struct Case {
    std::string kind;
    int width, height;
    assets::PixelRegion region;  // a zero width: the whole bitmap
  };
  const Case cases[] = {
      {"white", 1040, 1040, {}},       {"lines", 1040, 1040, {}},          {"stripes", 300, 200, {}},
      {"noise", 257, 131, {}},         {"noise", 1, 1, {}},                {"lines", 1040, 1040, {180, 30, 800, 570}},
      {"noise", 400, 300, {399, 0, 1, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
    const chart::ChartBitmap bitmap = Bitmap(c.kind, c.width, c.height);
    const assets::PixelRegion region = c.region.width ? c.region : assets::WholeBitmap(bitmap);
    const Decoded decoded = DecodeWithLibpng(assets::EncodePng(bitmap, region));
    EXPECT_EQ(decoded.width, region.width);
    EXPECT_EQ(decoded.height, region.height);
    EXPECT_TRUE(decoded.rgb == RgbOf(bitmap, region));
  }
}

TEST(PngWithoutLibpng, RunsAndRepeatedRowsPackTightly) {
  // A chart is 3.2 MB of pixels. A white one is a run of 258-byte matches of 13 bits each with
  // the fixed codes, about 0.7 % of that; thin lines across it cost little more.
  constexpr std::size_t kRawBytes = 1040 * (1 + 1040 * 3);
  const chart::ChartBitmap white = Bitmap("white", 1040, 1040);
  EXPECT_LT(assets::EncodePng(white, assets::WholeBitmap(white)).size(), kRawBytes / 100);
  const chart::ChartBitmap lines = Bitmap("lines", 1040, 1040);
  EXPECT_LT(assets::EncodePng(lines, assets::WholeBitmap(lines)).size(), kRawBytes / 50);
}

TEST(PngWithoutLibpng, ARegionOutsideTheBitmapIsRefused) {
  const chart::ChartBitmap bitmap(10, 10);
  for (const assets::PixelRegion region : {assets::PixelRegion{-1, 0, 5, 5}, assets::PixelRegion{0, 0, 11, 10},
                                           assets::PixelRegion{5, 5, 6, 1}, assets::PixelRegion{0, 0, 0, 10}})
    EXPECT_THROW(assets::EncodePng(bitmap, region), std::invalid_argument);
}

}  // namespace
