// The one libjpeg encoder set-up: the intro page, the fuzz seeds and the decoder tests' samples.
#pragma once

#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace generator {

// What the file holds. An unset choice keeps what libjpeg's defaults give for the input.
struct JpegSettings {
  int width = 0;
  int height = 0;
  J_COLOR_SPACE input = JCS_RGB;            // what the rows hold
  std::optional<J_COLOR_SPACE> stored;      // what the file holds
  std::optional<int> quality;               // scales libjpeg's standard tables
  // Sampling of the first component; set, it also puts every other component at 1 x 1.
  std::optional<std::pair<int, int>> lumaSampling;
  bool progressive = false;
  bool arithmetic = false;
  bool optimizedHuffmanTables = false;
  unsigned restartInterval = 0;             // in MCUs; 0 writes no restart markers
  bool jfif96Dpi = false;                   // a JFIF 1.01 header at 96 x 96 dots per inch, no Adobe marker
};

// The intro page's file: baseline JFIF 1.01 at 96 x 96 dots per inch, 4:2:0, quality 94 with
// the standard Huffman tables, the accurate DCT and no restart interval.
JpegSettings IntroPageJpegSettings(int width, int height);

// Samples a pixel for rows in this colour space: 1 for grey, 4 for CMYK and YCCK, else 3.
int JpegSamplesPerPixel(J_COLOR_SPACE space);

// Encodes rows of width * JpegSamplesPerPixel(input) samples, top row first. Throws
// std::runtime_error with libjpeg's message number when libjpeg fails.
std::vector<std::uint8_t> EncodeJpegRows(const JpegSettings& settings, std::span<const std::uint8_t> rows);

}  // namespace generator
