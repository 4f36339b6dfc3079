// The one libjpeg encoder set-up: what it refuses, and how a failure of libjpeg comes back.
#include "assets/generator/JpegEncoder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <jerror.h>
#include <gtest/gtest.h>

namespace generator {
namespace {

// An 8-by-4 picture: its RGB rows take 8 * 4 * 3 = 96 bytes, its grey rows 8 * 4 = 32.
JpegSettings Small() {
  JpegSettings s;
  s.width = 8;
  s.height = 4;
  return s;
}

TEST(EncodeJpegRows, RefusesRowsThatDoNotHoldThePicture) {
  const std::vector<std::uint8_t> rows(8 * 4 * 3, 128);
  EXPECT_NO_THROW(EncodeJpegRows(Small(), rows));
  // 95 bytes is one byte short of the 96 the RGB picture needs, so this must throw
  // invalid_argument.
  EXPECT_THROW(EncodeJpegRows(Small(), std::span(rows).first(rows.size() - 1)), std::invalid_argument);
  JpegSettings grey = Small();
  grey.input = JCS_GRAYSCALE;
  // With JCS_GRAYSCALE input each pixel takes one byte, so the first 32 bytes of the same buffer
  // are enough.
  EXPECT_NO_THROW(EncodeJpegRows(grey, std::span(rows).first(8 * 4)));
  JpegSettings empty = Small();
  empty.width = 0;
  EXPECT_THROW(EncodeJpegRows(empty, rows), std::invalid_argument);
}

TEST(EncodeJpegRows, ReportsLibjpegsFailureWithItsMessageNumber) {
  JpegSettings bogus = Small();
  bogus.lumaSampling = std::pair{5, 1};  // libjpeg allows 1 to 4
  try {
    EncodeJpegRows(bogus, std::vector<std::uint8_t>(8 * 4 * 3, 128));
    // The catch below expects JERR_BAD_SAMPLING's number in the runtime_error's message.
    FAIL() << "encoded with a sampling factor of 5";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "libjpeg failed with message " + std::to_string(JERR_BAD_SAMPLING));
  }
}

}  // namespace
}  // namespace generator
