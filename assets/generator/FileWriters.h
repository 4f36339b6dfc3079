// Writes the generated pictures as PNG, JPEG and ICO files, byte for byte the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include "assets/generator/GeneratedPictures.h"

namespace generator {

// 8-bit RGB, no ancillary chunks (no time, no gamma), so the bytes depend on the pixels only.
std::vector<std::uint8_t> EncodePng(const QImage& image);

// Baseline JFIF 1.01 at 96 x 96 dots per inch, 4:2:0, quality 94 with the standard tables.
std::vector<std::uint8_t> EncodeJpeg(const QImage& image);

// One 32 x 32 image, 4 bits per pixel in the standard palette, every pixel opaque.
std::vector<std::uint8_t> EncodeIco(const IconIndices& icon);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace generator
