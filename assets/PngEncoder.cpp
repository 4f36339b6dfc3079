// The chart bitmap as the bytes of an RGB PNG file, encoded with libpng.
#include "assets/PngEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include <png.h>

namespace assets {

namespace {

// What the callbacks share with EncodePng. It lives on the heap: an automatic object changed
// between setjmp and longjmp would have an indeterminate value after the jump.
struct EncoderState {
  std::vector<std::uint8_t> bytes;
  char message[200] = "";
};

// libpng's error handler must not return; it jumps back to the setjmp in EncodePng.
void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<EncoderState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// No exception may cross libpng's C frames: a failed allocation becomes a libpng error.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<EncoderState*>(png_get_io_ptr(png));
  bool appended = false;
  try {
    state->bytes.insert(state->bytes.end(), data, data + length);
    appended = true;
  } catch (...) {
  }
  if (!appended) png_error(png, "out of memory");
}

void Flush(png_structp) {}

}  // namespace

PixelRegion WholeBitmap(const chart::ChartBitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

std::vector<std::uint8_t> EncodePng(const chart::ChartBitmap& bitmap, PixelRegion region) {
  if (region.left < 0 || region.top < 0 || region.width <= 0 || region.height <= 0 ||
      region.left + region.width > bitmap.Width() || region.top + region.height > bitmap.Height())
    throw std::invalid_argument("EncodePng: the region does not lie inside the bitmap");

  // 0xFFRRGGBB words to R, G, B bytes, by shifts, so the byte order of the machine does not matter.
  const std::size_t rowBytes = static_cast<std::size_t>(region.width) * 3;
  std::vector<std::uint8_t> rgb(rowBytes * region.height);
  std::vector<png_bytep> rows(region.height);
  for (int y = 0; y < region.height; ++y) {
    std::uint8_t* out = rgb.data() + rowBytes * y;
    rows[y] = out;
    for (int x = 0; x < region.width; ++x) {
      const std::uint32_t pixel = bitmap.PixelAt(region.left + x, region.top + y);
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
    }
  }

  const auto state = std::make_unique<EncoderState>();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state.get(), OnPngError, OnPngWarning);
  if (!png) throw std::runtime_error("cannot encode the PNG: libpng could not start");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot encode the PNG: libpng could not start");
  }
  // Nothing below creates an object with a destructor until png_write_end: a jump back here
  // skips only libpng's own frames.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error(std::string("cannot encode the PNG: ") + state->message);
  }
  png_set_write_fn(png, state.get(), AppendBytes, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(region.width), static_cast<png_uint_32>(region.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::move(state->bytes);
}

}  // namespace assets
