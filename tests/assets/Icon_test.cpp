// The application icon: the ICO file's fields, its palette and mask, and that Qt reads it.
#include <array>
#include <cstdint>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "assets/Pictures.h"

namespace assets {
namespace {

unsigned U16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

constexpr std::size_t kImageOffset = 22;        // ICONDIR and one ICONDIRENTRY
constexpr std::size_t kPaletteOffset = kImageOffset + 40;
constexpr std::size_t kXorOffset = kPaletteOffset + 16 * 4;
constexpr std::size_t kAndOffset = kXorOffset + 32 * 16;
constexpr std::size_t kFileSize = kAndOffset + 32 * 4;

// The standard 16 colours of Windows (the VGA colours), in palette order.
constexpr std::array<std::uint32_t, 16> kStandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Palette index of pixel (x, y), rows from the top; the file stores them bottom-up.
int IndexAt(std::span<const std::uint8_t> ico, int x, int y) {
  const std::uint8_t byte = ico[kXorOffset + (31 - y) * 16 + x / 2];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

TEST(Icon, HeaderDescribesOne32By32ImageOf16Colours) {
  const auto ico = IconIco();
  ASSERT_EQ(ico.size(), kFileSize);
  // ICONDIR: reserved, type icon, one image.
  EXPECT_EQ(U16(ico, 0), 0u);
  EXPECT_EQ(U16(ico, 2), 1u);
  EXPECT_EQ(U16(ico, 4), 1u);
  // ICONDIRENTRY.
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(ico[8], 16);
  EXPECT_EQ(ico[9], 0);
  EXPECT_EQ(U16(ico, 10), 1u);
  EXPECT_EQ(U16(ico, 12), 4u);
  EXPECT_EQ(U32(ico, 14), kFileSize - kImageOffset);
  EXPECT_EQ(U32(ico, 18), kImageOffset);
  // BITMAPINFOHEADER: twice the height for the colour and mask rows, uncompressed 4 bpp.
  EXPECT_EQ(U32(ico, kImageOffset), 40u);
  EXPECT_EQ(U32(ico, kImageOffset + 4), 32u);
  EXPECT_EQ(U32(ico, kImageOffset + 8), 64u);
  EXPECT_EQ(U16(ico, kImageOffset + 12), 1u);
  EXPECT_EQ(U16(ico, kImageOffset + 14), 4u);
  EXPECT_EQ(U32(ico, kImageOffset + 16), 0u);
  EXPECT_TRUE(U32(ico, kImageOffset + 32) == 0 || U32(ico, kImageOffset + 32) == 16);
}

TEST(Icon, UsesTheStandardPaletteAndNoTransparentPixel) {
  const auto ico = IconIco();
  ASSERT_EQ(ico.size(), kFileSize);
  for (int k = 0; k < 16; ++k) {
    const std::size_t at = kPaletteOffset + 4 * k;
    const std::uint32_t rgb = ico[at + 2] << 16 | ico[at + 1] << 8 | ico[at];
    EXPECT_EQ(rgb, kStandardPalette[k]) << "entry " << k;
    EXPECT_EQ(ico[at + 3], 0) << "entry " << k;
  }
  for (std::size_t at = kAndOffset; at < kFileSize; ++at) EXPECT_EQ(ico[at], 0) << "mask byte " << at - kAndOffset;
}

// "Vorkan" on rows 4 to 11 and "Ellipse" on rows 17 to 25, light on black.
TEST(Icon, LetteringStandsOnItsTwoBands) {
  const auto ico = IconIco();
  ASSERT_EQ(ico.size(), kFileSize);
  std::array<int, 32> inkPerRow{};
  int light = 0, coloured = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int index = IndexAt(ico, x, y);
      if (index == 0) continue;
      ++inkPerRow[y];
      if (index == 7 || index == 8 || index == 15) ++light; else ++coloured;
    }
  for (int y = 0; y < 32; ++y) {
    const bool inBand = (y >= 4 && y <= 11) || (y >= 17 && y <= 25);
    if (!inBand) {
      EXPECT_EQ(inkPerRow[y], 0) << "row " << y;
    }
  }
  for (int y : {4, 11, 17, 25}) EXPECT_GT(inkPerRow[y], 0) << "row " << y;
  EXPECT_GT(light, 100);
  EXPECT_GT(coloured, 0);
  EXPECT_LT(coloured, light / 3);
}

// The window takes the icon through Qt's ICO reader.
TEST(Icon, QtReadsItAsAnOpaque32By32Image) {
  const auto ico = IconIco();
  QImage image;
  ASSERT_TRUE(image.loadFromData(ico.data(), static_cast<int>(ico.size()), "ICO"));
  ASSERT_EQ(image.width(), 32);
  ASSERT_EQ(image.height(), 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb pixel = image.pixel(x, y);
      ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
      ASSERT_EQ(pixel & 0xFFFFFFu, kStandardPalette[IndexAt(ico, x, y)]) << x << "," << y;
    }
}

}  // namespace
}  // namespace assets
