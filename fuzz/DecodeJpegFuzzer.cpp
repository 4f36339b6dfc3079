// libFuzzer target: DecodeJpeg must turn any bytes into a sane picture or a JpegError.
//
// Built by tools/fuzz-intro-decoder with clang and -fsanitize=fuzzer,address,undefined. A crash,
// a sanitizer report, a leak, an exception other than JpegError or a broken picture ends the run
// with the input saved.
#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <span>
#include <string>

#include <jpeglib.h>

#include "assets/Pictures.h"

namespace {

// libjpeg comes uninstrumented from the system, so libFuzzer sees only the few edges of
// DecodeJpeg itself. libFuzzer also counts the bytes of this section as coverage: setting one
// per outcome (the fatal message, the frame's coding and sampling, the picture's size class)
// makes it keep an input that drives libjpeg somewhere new even though no new edge of ours ran.
constexpr std::size_t kOutcomeCounters = 4096;
constexpr std::size_t kMessageCounters = 256;                  // [0, 256): fatal message numbers
constexpr std::size_t kSizeCounters = 16 * 16;                 // then: log2 width x log2 height
constexpr std::size_t kShapeBase = kMessageCounters + kSizeCounters;
[[gnu::section("__libfuzzer_extra_counters"), gnu::used]] std::uint8_t gOutcome[kOutcomeCounters];

void Count(std::size_t index) {
  std::uint8_t& counter = gOutcome[index % kOutcomeCounters];
  if (counter != 0xFF) ++counter;
}

struct HeaderErrors {
  jpeg_error_mgr pub;
  std::jmp_buf fatal;
};

void OnHeaderError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<HeaderErrors*>(cinfo->err)->fatal, 1); }
void Ignore(j_common_ptr, int) {}

// What kind of frame the header describes, folded into one number; 0 when it does not read.
// Like DecodeJpeg, every libjpeg call happens in this frame, which has nothing to destroy.
[[gnu::noinline]] std::uint32_t ReadShape(jpeg_decompress_struct* cinfo, HeaderErrors* errors, const std::uint8_t* data,
                                          std::size_t size) {
  if (setjmp(errors->fatal) != 0) return 0;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  std::uint32_t shape = 1u | std::uint32_t(cinfo->progressive_mode != 0) << 1 | std::uint32_t(cinfo->arith_code != 0) << 2 |
                        std::uint32_t(cinfo->restart_interval != 0) << 3 |
                        std::uint32_t(cinfo->jpeg_color_space & 15) << 4 |
                        std::uint32_t(cinfo->saw_JFIF_marker != 0) << 8 |
                        std::uint32_t(cinfo->saw_Adobe_marker != 0) << 9;
  for (int c = 0; c < cinfo->num_components && c < 4; ++c) {
    const jpeg_component_info& component = cinfo->comp_info[c];
    shape = shape * 31 + std::uint32_t(component.h_samp_factor * 5 + component.v_samp_factor);
  }
  return shape * 31 + std::uint32_t(cinfo->num_components);
}

std::uint32_t Shape(const std::uint8_t* data, std::size_t size) {
  HeaderErrors errors{};
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnHeaderError;
  errors.pub.emit_message = Ignore;
  const std::uint32_t shape = ReadShape(&cinfo, &errors, data, size);
  jpeg_destroy_decompress(&cinfo);
  return shape;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "DecodeJpeg broke its contract: %s\n", what);
  std::abort();
}

// The decoder refuses anything beyond these before allocating (see JpegDecoder.cpp).
constexpr int kMaxSide = 8192;
constexpr std::uint64_t kMaxPixels = 16u * 1024 * 1024;

void CheckPicture(const chart::Picture& picture) {
  if (picture.Width < 1 || picture.Height < 1) Fail("a decoded picture without pixels");
  if (picture.Width > kMaxSide || picture.Height > kMaxSide ||
      std::uint64_t(picture.Width) * std::uint64_t(picture.Height) > kMaxPixels)
    Fail("a picture beyond the size limit");
  if (picture.Pixels.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
    Fail("the pixel count does not match width x height");
  for (const std::uint32_t pixel : picture.Pixels)
    if (pixel >> 24 != 0xFF) Fail("a pixel that is not opaque");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint32_t shape = Shape(data, size);
  bool decoded = false;
  try {
    const chart::Picture picture = assets::DecodeJpeg(std::span(data, size));
    CheckPicture(picture);
    decoded = true;
    Count(kMessageCounters + std::bit_width(unsigned(picture.Width)) * 16 + std::bit_width(unsigned(picture.Height)));
  } catch (const assets::JpegError& error) {
    if (error.MessageNumber() <= 0) Fail("a JpegError without libjpeg's message number");
    if (std::string(error.what()) != "JPEG-Fehler #" + std::to_string(error.MessageNumber()))
      Fail("a JpegError whose text is not \"JPEG-Fehler #N\"");
    Count(std::size_t(error.MessageNumber()) % kMessageCounters);
  }
  // Anything else thrown leaves here and ends the run: DecodeJpeg raises nothing but JpegError.
  if (shape != 0) Count(kShapeBase + (shape * 2 + decoded) % (kOutcomeCounters - kShapeBase));
  return 0;
}
