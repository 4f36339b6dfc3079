// The program's pictures: the white chart background made here, the others decoded from
// the embedded files.
#include "assets/Pictures.h"

#include <bit>
#include <cstddef>
#include <string>

#include <png.h>

#include "assets/EmbeddedFiles.h"

namespace assets {

namespace {

static_assert(std::endian::native == std::endian::little,
              "libpng's BGRA bytes are read as 0xAARRGGBB words");

// The simplified libpng API does its setjmp inside libpng and reports failures by its
// result, so no jump ever crosses this code. The pictures are written without gamma or
// colour-space chunks, so the 8-bit sRGB output is the stored bytes unchanged; a picture
// without alpha comes out with alpha 0xFF.
chart::Picture DecodePng(std::span<const std::uint8_t> bytes, const char* name) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const auto failed = [&](const char* step) {
    const std::string message = std::string("PNG-Fehler in ") + name + " (" + step + "): " + image.message;
    png_image_free(&image);
    return std::runtime_error(message);
  };

  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) throw failed("Kopf");
  image.format = PNG_FORMAT_BGRA;

  chart::Picture picture;
  picture.Width = static_cast<int>(image.width);
  picture.Height = static_cast<int>(image.height);
  picture.Pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, picture.Pixels.data(),
                             static_cast<png_int_32>(image.width * 4), nullptr))
    throw failed("Bilddaten");
  return picture;
}

}  // namespace

chart::Picture ObservedOrbits() { return DecodePng(embedded::ObservedOrbitsPng(), "ObservedOrbits.png"); }

chart::Picture Tip() { return DecodePng(embedded::TipPng(), "Tip.png"); }

chart::Picture CaptionFont() { return DecodePng(embedded::CaptionFontPng(), "CaptionFont.png"); }

chart::Picture IntroPage() { return DecodeJpeg(embedded::IntroPageJpg()); }

std::span<const std::uint8_t> IntroPageJpeg() { return embedded::IntroPageJpg(); }

std::span<const std::uint8_t> IconIco() { return embedded::IconIco(); }

}  // namespace assets
