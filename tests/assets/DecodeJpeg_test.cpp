// DecodeJpeg on damaged, foreign and unusual input: JpegError with libjpeg's message number.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <gtest/gtest.h>

#include "JpegMarkers.h"
#include "PictureTesting.h"
#include "assets/Pictures.h"
#include "assets/generator/JpegEncoder.h"

namespace assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes IntroBytes() {
  const auto span = IntroPageJpeg();
  return Bytes(span.begin(), span.end());
}

// Offset of the first byte of the first segment with this marker's payload.
std::size_t PayloadOffset(const Bytes& bytes, std::uint8_t marker) {
  for (const auto& s : testing::ParseJpeg(bytes).segments)
    if (s.marker == marker) return s.offset + 4;
  throw std::runtime_error("marker not found");
}

// The message number DecodeJpeg raised, or 0 if it decoded.
int FailureOf(const Bytes& bytes) {
  try {
    DecodeJpeg(bytes);
    return 0;
  } catch (const JpegError& error) {
    EXPECT_EQ(std::string(error.what()), "JPEG-Fehler #" + std::to_string(error.MessageNumber()));
    return error.MessageNumber();
  }
}

// A small picture written by libjpeg with its defaults for the given colour space, every row
// the same.
Bytes Encode(int width, int height, int components, J_COLOR_SPACE space) {
  generator::JpegSettings settings;
  settings.width = width;
  settings.height = height;
  settings.input = space;
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
  for (std::size_t k = 0; k < row.size(); ++k) row[k] = static_cast<JSAMPLE>(40 + 7 * k);
  std::vector<JSAMPLE> rows;
  for (int y = 0; y < height; ++y) rows.insert(rows.end(), row.begin(), row.end());
  return generator::EncodeJpegRows(settings, rows);
}

TEST(JpegError, NamesLibjpegsMessageNumber) {
  const JpegError error(53);
  EXPECT_STREQ(error.what(), "JPEG-Fehler #53");
  EXPECT_EQ(error.MessageNumber(), 53);
}

struct DamageCase {
  const char* name;
  Bytes (*make)();
  int message;
};

const DamageCase kDamage[] = {
    {"empty input", [] { return Bytes(); }, JERR_INPUT_EMPTY},
    {"a PNG file", [] { return Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'}; },
     JERR_NO_SOI},
    {"text", [] { return Bytes{'J', 'P', 'E', 'G', '?'}; }, JERR_NO_SOI},
    {"nothing after SOI",
     [] {
       return Bytes{0xFF, 0xD8};
     },
     JERR_NO_IMAGE},
    {"12-bit samples", [] {
       Bytes b = IntroBytes();
       b[PayloadOffset(b, 0xC0)] = 12;
       return b;
     },
     JERR_BAD_PRECISION},
    {"zero width", [] {
       Bytes b = IntroBytes();
       const std::size_t at = PayloadOffset(b, 0xC0);
       b[at + 3] = 0;
       b[at + 4] = 0;
       return b;
     },
     JERR_EMPTY_IMAGE},
    {"sampling factor 5", [] {
       Bytes b = IntroBytes();
       b[PayloadOffset(b, 0xC0) + 7] = 0x55;
       return b;
     },
     JERR_BAD_SAMPLING},
    {"quantization table number 5", [] {
       Bytes b = IntroBytes();
       b[PayloadOffset(b, 0xDB)] = 0x05;
       return b;
     },
     JERR_DQT_INDEX},
    {"Huffman table with too many codes", [] {
       Bytes b = IntroBytes();
       b[PayloadOffset(b, 0xC4) + 1 + 15] = 0xFF;  // 255 codes of length 16 on top of the rest
       return b;
     },
     JERR_BAD_HUFF_TABLE},
    {"scan refers to an undefined table", [] {
       Bytes b = IntroBytes();
       b[PayloadOffset(b, 0xDA) + 2] = 0x33;  // Y with DC and AC tables 3
       return b;
     },
     JERR_NO_HUFF_TABLE},
};

TEST(DecodeJpeg, FatalErrorsBecomeJpegErrorWithLibjpegsNumber) {
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FailureOf(c.make()), c.message);
  }
}

// A damaged header may claim a picture of gigabytes; it is refused before anything is
// allocated for it, as JERR_IMAGE_TOO_BIG (the limit is 8192 on a side, 16 Mi pixels in all).
TEST(DecodeJpeg, RefusesAbsurdDimensionsBeforeAllocating) {
  struct Size {
    unsigned width, height;
    bool refused;
  };
  const Size sizes[] = {{60000, 60000, true}, {8193, 8, true}, {8, 8193, true}, {5000, 5000, true}, {996, 620, false}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
    Bytes b = IntroBytes();
    const std::size_t at = PayloadOffset(b, 0xC0);
    b[at + 1] = static_cast<std::uint8_t>(s.height >> 8);
    b[at + 2] = static_cast<std::uint8_t>(s.height & 0xFF);
    b[at + 3] = static_cast<std::uint8_t>(s.width >> 8);
    b[at + 4] = static_cast<std::uint8_t>(s.width & 0xFF);
    EXPECT_EQ(FailureOf(b), s.refused ? JERR_IMAGE_TOO_BIG : 0);
  }
}

// Every cut of the file inside its headers is fatal. The last three header bytes (the
// spectral selection and approximation of the scan) are only checked with a warning for a
// sequential frame, and once the scan has begun a cut is only a warning too: libjpeg fills
// the missing rows, and the picture decodes at full size.
TEST(DecodeJpeg, TruncatedFilesFailInTheHeadersAndDecodeInTheScan) {
  const Bytes whole = IntroBytes();
  const std::size_t scanBegin = testing::ParseJpeg(whole).scanBegin;
  for (std::size_t length = 0; length < scanBegin - 3; ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_NE(FailureOf(cut), 0) << "cut after " << length << " bytes";
  }
  for (const std::size_t length : {scanBegin - 3, scanBegin, scanBegin + 1000, whole.size() / 2, whole.size() - 2}) {
    SCOPED_TRACE(::testing::Message() << "cut after " << length << " bytes");
    const chart::Picture picture = DecodeJpeg(std::span(whole).first(length));
    EXPECT_EQ(picture.Width, 996);
    EXPECT_EQ(picture.Height, 620);
  }
}

// Random damage anywhere in the file: each decode either succeeds at a sane size or raises
// JpegError; it never crashes or raises anything else.
TEST(DecodeJpeg, SurvivesRandomlyDamagedFiles) {
  const Bytes whole = IntroBytes();
  std::mt19937 random(20240611);
  const std::size_t headerEnd = testing::ParseJpeg(whole).scanBegin;
  int failures = 0;
  for (int round = 0; round < 150; ++round) {
    Bytes damaged = whole;
    // Most damage goes into the headers, where it matters most.
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = round % 3 == 0 ? random() % damaged.size() : random() % headerEnd;
      damaged[at] = static_cast<std::uint8_t>(random());
    }
    try {
      const chart::Picture picture = DecodeJpeg(damaged);
      EXPECT_LE(picture.Width, 8192);
      EXPECT_LE(picture.Height, 8192);
      EXPECT_EQ(picture.Pixels.size(), static_cast<std::size_t>(picture.Width) * picture.Height);
    } catch (const JpegError&) {
      ++failures;
    }
  }
  EXPECT_GT(failures, 0);
}

TEST(DecodeJpeg, ReadsGreyPicturesAsGreyColourAndRefusesCmyk) {
  const chart::Picture grey = DecodeJpeg(Encode(24, 16, 1, JCS_GRAYSCALE));
  ASSERT_EQ(grey.Width, 24);
  ASSERT_EQ(grey.Height, 16);
  for (std::uint32_t pixel : grey.Pixels) {
    const testing::Rgb c = testing::RgbOf(pixel);
    ASSERT_TRUE(c.r == c.g && c.g == c.b);
    ASSERT_EQ(pixel >> 24, 0xFFu);
  }
  EXPECT_EQ(FailureOf(Encode(16, 16, 4, JCS_CMYK)), JERR_CONVERSION_NOTIMPL);
}

}  // namespace
}  // namespace assets
