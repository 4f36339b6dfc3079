// PNG, JPEG and ICO encoders of the picture generator.
#include "assets/generator/FileWriters.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include <png.h>

#include "assets/generator/JpegEncoder.h"

namespace generator {

namespace {

void Append16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Append16(out, value & 0xFFFF);
  Append16(out, value >> 16);
}

std::vector<std::uint8_t> RgbRows(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(rgb.width()) * rgb.height() * 3);
  for (int y = 0; y < rgb.height(); ++y)
    std::copy_n(rgb.constScanLine(y), rgb.width() * 3, rows.begin() + static_cast<std::ptrdiff_t>(y) * rgb.width() * 3);
  return rows;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const QImage& image) {
  const std::vector<std::uint8_t> rows = RgbRows(image);
  // The simplified libpng API keeps its error jumps inside libpng. Without a colour-space
  // chunk a reader takes the bytes as they are.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGB;
  png.flags = PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rows.data(), 0, nullptr))
    throw std::runtime_error(std::string("libpng: ") + png.message);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rows.data(), 0, nullptr))
    throw std::runtime_error(std::string("libpng: ") + png.message);
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(const QImage& image) {
  return EncodeJpegRows(IntroPageJpegSettings(image.width(), image.height()), RgbRows(image));
}

std::vector<std::uint8_t> EncodeIco(const IconIndices& icon) {
  constexpr std::uint32_t kHeaderBytes = 40;
  constexpr std::uint32_t kPaletteBytes = 16 * 4;
  constexpr std::uint32_t kXorRowBytes = kIconSize / 2;                 // 4 bits a pixel: 16, a multiple of 4
  constexpr std::uint32_t kAndRowBytes = (kIconSize / 8 + 3) / 4 * 4;   // 1 bit a pixel, padded to 4 bytes
  constexpr std::uint32_t kPixelBytes = (kXorRowBytes + kAndRowBytes) * kIconSize;
  constexpr std::uint32_t kImageOffset = 6 + 16;

  std::vector<std::uint8_t> out;
  // ICONDIR: reserved, type 1 (icon), one image.
  Append16(out, 0);
  Append16(out, 1);
  Append16(out, 1);
  // ICONDIRENTRY: 32 x 32, 16 colours, one plane, 4 bits a pixel, size and offset of the image.
  out.push_back(kIconSize);
  out.push_back(kIconSize);
  out.push_back(16);
  out.push_back(0);
  Append16(out, 1);
  Append16(out, 4);
  Append32(out, kHeaderBytes + kPaletteBytes + kPixelBytes);
  Append32(out, kImageOffset);
  // BITMAPINFOHEADER: the height counts the colour rows and the mask rows together.
  Append32(out, kHeaderBytes);
  Append32(out, kIconSize);
  Append32(out, 2 * kIconSize);
  Append16(out, 1);
  Append16(out, 4);
  Append32(out, 0);  // BI_RGB
  Append32(out, kPixelBytes);
  Append32(out, 0);
  Append32(out, 0);
  Append32(out, 0);  // all 16 colours of the palette
  Append32(out, 0);
  for (QRgb colour : StandardPalette()) {
    out.push_back(static_cast<std::uint8_t>(qBlue(colour)));
    out.push_back(static_cast<std::uint8_t>(qGreen(colour)));
    out.push_back(static_cast<std::uint8_t>(qRed(colour)));
    out.push_back(0);
  }
  // The colour rows bottom-up, two pixels a byte, the left one in the high nibble.
  for (int y = kIconSize - 1; y >= 0; --y)
    for (int x = 0; x < kIconSize; x += 2)
      out.push_back(static_cast<std::uint8_t>(icon[y * kIconSize + x] << 4 | icon[y * kIconSize + x + 1]));
  // The AND mask: all zero, every pixel opaque.
  out.insert(out.end(), static_cast<std::size_t>(kAndRowBytes) * kIconSize, 0);
  return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace generator
