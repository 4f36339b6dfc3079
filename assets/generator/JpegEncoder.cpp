// The one libjpeg encoder set-up; a fatal libjpeg error becomes an exception.
#include "assets/generator/JpegEncoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace generator {

namespace {

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf fatal;
};

void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->fatal, 1); }

// Every libjpeg call of an encode happens in this frame, and so does the setjmp: nothing that
// lives here or in the frames a failure skips has a destructor. The output buffer is
// libjpeg's own; the caller copies and frees it. Returns 0, or libjpeg's message number.
[[gnu::noinline]] int RunEncoder(jpeg_compress_struct* cinfo, JpegErrors* errors, const JpegSettings* s,
                                 const std::uint8_t* rows, unsigned char** buffer, unsigned long* size) {
  if (setjmp(errors->fatal) != 0) return errors->pub.msg_code != 0 ? errors->pub.msg_code : -1;
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, buffer, size);
  cinfo->image_width = static_cast<JDIMENSION>(s->width);
  cinfo->image_height = static_cast<JDIMENSION>(s->height);
  cinfo->input_components = JpegSamplesPerPixel(s->input);
  cinfo->in_color_space = s->input;
  jpeg_set_defaults(cinfo);
  if (s->stored) jpeg_set_colorspace(cinfo, *s->stored);
  if (s->quality) jpeg_set_quality(cinfo, *s->quality, TRUE);
  // Set even where they are libjpeg's defaults: the files must hold them whatever a
  // version of libjpeg takes by default.
  cinfo->optimize_coding = s->optimizedHuffmanTables ? TRUE : FALSE;
  cinfo->arith_code = s->arithmetic ? TRUE : FALSE;
  cinfo->dct_method = JDCT_ISLOW;
  cinfo->restart_interval = s->restartInterval;
  cinfo->restart_in_rows = 0;
  if (s->lumaSampling) {
    cinfo->comp_info[0].h_samp_factor = s->lumaSampling->first;
    cinfo->comp_info[0].v_samp_factor = s->lumaSampling->second;
    for (int c = 1; c < cinfo->num_components; ++c) {
      cinfo->comp_info[c].h_samp_factor = 1;
      cinfo->comp_info[c].v_samp_factor = 1;
    }
  }
  if (s->jfif96Dpi) {
    cinfo->write_JFIF_header = TRUE;
    cinfo->JFIF_major_version = 1;
    cinfo->JFIF_minor_version = 1;
    cinfo->density_unit = 1;  // dots per inch
    cinfo->X_density = 96;
    cinfo->Y_density = 96;
    cinfo->write_Adobe_marker = FALSE;
  }
  if (s->progressive) jpeg_simple_progression(cinfo);
  jpeg_start_compress(cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(s->width) * cinfo->input_components;
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rows + cinfo->next_scanline * stride);
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return 0;
}

}  // namespace

JpegSettings IntroPageJpegSettings(int width, int height) {
  JpegSettings s;
  s.width = width;
  s.height = height;
  s.quality = 94;
  s.lumaSampling = std::pair{2, 2};
  s.jfif96Dpi = true;
  return s;
}

int JpegSamplesPerPixel(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE: return 1;
    case JCS_CMYK:
    case JCS_YCCK: return 4;
    default: return 3;
  }
}

std::vector<std::uint8_t> EncodeJpegRows(const JpegSettings& settings, std::span<const std::uint8_t> rows) {
  if (settings.width <= 0 || settings.height <= 0 ||
      rows.size() < static_cast<std::size_t>(settings.width) * static_cast<std::size_t>(settings.height) *
                        static_cast<std::size_t>(JpegSamplesPerPixel(settings.input)))
    throw std::invalid_argument("EncodeJpegRows: the rows do not hold width x height pixels");
  JpegErrors errors{};
  jpeg_compress_struct cinfo{};
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnJpegError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Releases libjpeg's memory and its output buffer on every way out, a thrown bad_alloc
  // included; destroying a struct that jpeg_create_compress never reached is harmless.
  const auto release = [&buffer](jpeg_compress_struct* c) {
    jpeg_destroy_compress(c);
    std::free(buffer);
  };
  const std::unique_ptr<jpeg_compress_struct, decltype(release)> guard(&cinfo, release);
  const int failure = RunEncoder(&cinfo, &errors, &settings, rows.data(), &buffer, &size);
  if (failure != 0) throw std::runtime_error("libjpeg failed with message " + std::to_string(failure));
  return {buffer, buffer + size};
}

}  // namespace generator
