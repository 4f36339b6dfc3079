// Decodes JPEG files with libjpeg; a fatal libjpeg error becomes a JpegError.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <memory>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "assets/Pictures.h"

namespace assets {

JpegError::JpegError(int messageNumber)
    : std::runtime_error("JPEG-Fehler #" + std::to_string(messageNumber)), messageNumber_(messageNumber) {}

namespace {

// A picture larger than this on either side, or with more pixels in all, is refused before
// anything is allocated for it: a damaged header may claim up to 65500 x 65500 pixels,
// which libjpeg itself would accept.
constexpr JDIMENSION kMaxSide = 8192;
constexpr std::uint64_t kMaxPixels = 16u * 1024 * 1024;

// libjpeg calls error_exit with a pointer to this record's first member.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf fatal;
};

void OnFatalError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->fatal, 1);
}

// Warnings (a damaged scan, a truncated file) are ignored: libjpeg goes on and fills what
// is missing.
void OnMessage(j_common_ptr, int) {}
void OnOutputMessage(j_common_ptr) {}

// Every libjpeg call of a decode happens in this frame, and so does the setjmp: when libjpeg
// fails, OnFatalError jumps straight back here, across libjpeg's own C frames only. Nothing
// that lives in this frame or in the frames skipped has a destructor; the picture belongs to
// the caller, and the one row buffer comes from libjpeg's pools, which
// jpeg_destroy_decompress releases. Returns 0, or the message number of the fatal error.
[[gnu::noinline]] int RunDecoder(jpeg_decompress_struct* cinfo, ErrorManager* errors,
                                 const std::uint8_t* data, std::size_t size, chart::Picture* picture) {
  if (setjmp(errors->fatal) != 0) return errors->pub.msg_code != 0 ? errors->pub.msg_code : -1;

  jpeg_create_decompress(cinfo);
  // An empty input is refused by jpeg_mem_src itself (JERR_INPUT_EMPTY).
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);

  if (cinfo->image_width > kMaxSide || cinfo->image_height > kMaxSide ||
      std::uint64_t{cinfo->image_width} * cinfo->image_height > kMaxPixels)
    ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, static_cast<int>(kMaxSide));

  cinfo->out_color_space = JCS_RGB;
  cinfo->dct_method = JDCT_ISLOW;
  cinfo->do_fancy_upsampling = TRUE;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != 3) ERREXIT(cinfo, JERR_CONVERSION_NOTIMPL);

  const int width = static_cast<int>(cinfo->output_width);
  const int height = static_cast<int>(cinfo->output_height);
  // May throw std::bad_alloc, which leaves through this frame normally.
  picture->Pixels.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
  picture->Width = width;
  picture->Height = height;

  JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                               cinfo->output_width * 3, 1);
  while (cinfo->output_scanline < cinfo->output_height) {
    const auto y = static_cast<std::size_t>(cinfo->output_scanline);
    jpeg_read_scanlines(cinfo, row, 1);
    std::uint32_t* out = picture->Pixels.data() + y * width;
    const JSAMPLE* in = row[0];
    for (int x = 0; x < width; ++x, in += 3)
      out[x] = 0xFF000000u | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
  }
  jpeg_finish_decompress(cinfo);
  return 0;
}

}  // namespace

chart::Picture DecodeJpeg(std::span<const std::uint8_t> bytes) {
  ErrorManager errors{};
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnFatalError;
  errors.pub.emit_message = OnMessage;
  errors.pub.output_message = OnOutputMessage;

  // Releases libjpeg's memory on every way out, a thrown bad_alloc included;
  // destroying a struct that jpeg_create_decompress never reached is harmless.
  const auto destroy = [](jpeg_decompress_struct* c) { jpeg_destroy_decompress(c); };
  const std::unique_ptr<jpeg_decompress_struct, decltype(destroy)> guard(&cinfo, destroy);

  chart::Picture picture;
  const int messageNumber = RunDecoder(&cinfo, &errors, bytes.data(), bytes.size(), &picture);
  if (messageNumber != 0) throw JpegError(messageNumber);
  return picture;
}

}  // namespace assets
