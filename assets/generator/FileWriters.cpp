// PNG, JPEG and ICO encoders of the picture generator.
#include "assets/generator/FileWriters.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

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

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf fatal;
};

void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->fatal, 1); }

// All libjpeg calls of the encoder, in a frame without objects that need destruction (see
// the decoder). The output buffer is libjpeg's own; the caller copies and frees it.
[[gnu::noinline]] int RunEncoder(jpeg_compress_struct* cinfo, JpegErrors* errors, const std::uint8_t* rows, int width,
                                 int height, unsigned char** buffer, unsigned long* size) {
  if (setjmp(errors->fatal) != 0) return errors->pub.msg_code != 0 ? errors->pub.msg_code : -1;
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, buffer, size);
  cinfo->image_width = static_cast<JDIMENSION>(width);
  cinfo->image_height = static_cast<JDIMENSION>(height);
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  // The defaults already give 4:2:0 (Y 2 x 2, Cb and Cr 1 x 1), the accurate DCT, the
  // standard Huffman tables and no restart interval; set what the file must hold anyway.
  jpeg_set_quality(cinfo, 94, TRUE);
  cinfo->optimize_coding = FALSE;
  cinfo->dct_method = JDCT_ISLOW;
  cinfo->restart_interval = 0;
  cinfo->restart_in_rows = 0;
  cinfo->comp_info[0].h_samp_factor = 2;
  cinfo->comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c) {
    cinfo->comp_info[c].h_samp_factor = 1;
    cinfo->comp_info[c].v_samp_factor = 1;
  }
  cinfo->write_JFIF_header = TRUE;
  cinfo->JFIF_major_version = 1;
  cinfo->JFIF_minor_version = 1;
  cinfo->density_unit = 1;  // dots per inch
  cinfo->X_density = 96;
  cinfo->Y_density = 96;
  cinfo->write_Adobe_marker = FALSE;
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rows + static_cast<std::size_t>(cinfo->next_scanline) * width * 3);
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return 0;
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
  const std::vector<std::uint8_t> rows = RgbRows(image);
  JpegErrors errors{};
  jpeg_compress_struct cinfo{};
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int failure = RunEncoder(&cinfo, &errors, rows.data(), image.width(), image.height(), &buffer, &size);
  std::vector<std::uint8_t> out;
  if (failure == 0) out.assign(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  if (failure != 0) throw std::runtime_error("libjpeg failed with message " + std::to_string(failure));
  return out;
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
