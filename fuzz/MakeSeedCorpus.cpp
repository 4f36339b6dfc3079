// Writes the hand-made seed files of the fuzz corpus: small valid JPEGs of every kind libjpeg
// reads, and damaged ones. tools/fuzz-intro-decoder --make-seeds builds and runs it.
//
// File names tell the corpus replay test what to expect: "valid-*" must decode, "fatal-*" must
// raise JpegError, anything else (damaged seeds, the fuzzer's finds) may do either.
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "assets/generator/JpegEncoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using generator::JpegSettings;

// Small seeds: 16 x 16, colour rows stored as YCbCr at quality 75 with 4:2:0 sampling,
// sequential and Huffman-coded.
JpegSettings Options() {
  JpegSettings o;
  o.width = 16;
  o.height = 16;
  o.input = JCS_RGB;
  o.stored = JCS_YCbCr;
  o.quality = 75;
  o.lumaSampling = std::pair{2, 2};
  return o;
}

// A pattern with edges and gradients, so that the scans hold AC coefficients of all sizes.
std::vector<JSAMPLE> Pattern(int width, int height, int components) {
  std::vector<JSAMPLE> rows(static_cast<std::size_t>(width) * height * components);
  std::size_t k = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) {
        const bool edge = ((x / 5) + (y / 3) + c) % 3 == 0;
        rows[k++] = static_cast<JSAMPLE>(edge ? 250 - 9 * x : 20 + 11 * y + 37 * c + x * y % 17);
      }
  return rows;
}

Bytes Encode(const JpegSettings& o) {
  return generator::EncodeJpegRows(o, Pattern(o.width, o.height, generator::JpegSamplesPerPixel(o.input)));
}

// A part of the intro page, re-encoded as the page itself is: the same tables and markers in a
// file of a few kB.
Bytes IntroPageCrop(const std::string& path, int left, int top, int width, int height) {
  std::ifstream in(path, std::ios::binary);
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.empty()) throw std::runtime_error("cannot read " + path);
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int fullWidth = static_cast<int>(cinfo.output_width);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(fullWidth) * 3);
  std::vector<JSAMPLE> crop;
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW rowPointer = row.data();
    jpeg_read_scanlines(&cinfo, &rowPointer, 1);
    if (y >= top && y < top + height) crop.insert(crop.end(), row.begin() + left * 3, row.begin() + (left + width) * 3);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return generator::EncodeJpegRows(generator::IntroPageJpegSettings(width, height), crop);
}

// Offset of the payload (after the length field) of the first segment with this marker.
std::size_t Payload(const Bytes& b, std::uint8_t marker) {
  std::size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    if (b[at + 1] == marker) return at + 4;
    at += 2 + (b[at + 2] << 8 | b[at + 3]);
  }
  throw std::runtime_error("marker not found");
}

Bytes Cut(Bytes b, std::size_t length) {
  b.resize(length);
  return b;
}

void Write(const std::string& folder, const std::string& name, const Bytes& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + folder + "/" + name);
  std::cout << name << "  " << bytes.size() << " bytes\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " INTRO_PAGE_JPG CORPUS_DIR\n";
    return 2;
  }
  const std::string intro = argv[1];
  const std::string dir = argv[2];
  try {
    JpegSettings o = Options();
    o.width = o.height = 1;
    Write(dir, "valid-1x1-420.jpg", Encode(o));

    const Bytes colour420 = Encode(Options());
    Write(dir, "valid-16x16-420.jpg", colour420);

    o = Options();
    o.lumaSampling = std::pair{1, 1};
    Write(dir, "valid-16x16-444.jpg", Encode(o));

    // Odd sizes leave partial MCUs at the right and bottom edges, where the smooth
    // upsampling reads past the last full block.
    o = Options();
    o.width = 17;
    o.height = 13;
    o.lumaSampling = std::pair{2, 1};
    Write(dir, "valid-17x13-422.jpg", Encode(o));

    o = Options();
    o.width = 9;
    o.height = 22;
    o.lumaSampling = std::pair{1, 2};
    Write(dir, "valid-9x22-440.jpg", Encode(o));

    o = Options();
    o.width = 35;
    o.height = 8;
    o.lumaSampling = std::pair{4, 1};
    Write(dir, "valid-35x8-411.jpg", Encode(o));

    o = Options();
    o.width = 24;
    o.height = 16;
    o.input = JCS_GRAYSCALE;
    o.stored = JCS_GRAYSCALE;
    o.lumaSampling = std::pair{1, 1};
    Write(dir, "valid-24x16-grey.jpg", Encode(o));

    // Stored as RGB without a colour transform (an Adobe marker says so).
    o = Options();
    o.stored = JCS_RGB;
    o.lumaSampling = std::pair{1, 1};
    Write(dir, "valid-16x16-rgb.jpg", Encode(o));

    o = Options();
    o.width = 32;
    o.height = 24;
    o.progressive = true;
    const Bytes progressive = Encode(o);
    Write(dir, "valid-32x24-progressive.jpg", progressive);

    o = Options();
    o.width = 40;
    o.height = 24;
    o.arithmetic = true;
    Write(dir, "valid-40x24-arithmetic.jpg", Encode(o));

    o.progressive = true;
    Write(dir, "valid-40x24-progressive-arithmetic.jpg", Encode(o));

    o = Options();
    o.width = 48;
    o.height = 32;
    o.restartInterval = 1;
    o.optimizedHuffmanTables = true;
    const Bytes restarts = Encode(o);
    Write(dir, "valid-48x32-restart-every-mcu.jpg", restarts);

    const Bytes crop = IntroPageCrop(intro, 760, 200, 96, 80);
    Write(dir, "valid-96x80-intro-crop.jpg", crop);

    // Fatal: libjpeg gives up, DecodeJpeg raises JpegError.
    Write(dir, "fatal-empty.jpg", {});
    Write(dir, "fatal-png-signature.jpg", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    Write(dir, "fatal-soi-only.jpg", {0xFF, 0xD8});
    Write(dir, "fatal-cut-in-quantization-table.jpg", Cut(colour420, Payload(colour420, 0xDB) + 20));

    Bytes b = colour420;
    b[Payload(b, 0xC0)] = 12;
    Write(dir, "fatal-12-bit-samples.jpg", b);

    b = colour420;
    for (int k = 1; k <= 4; ++k) b[Payload(b, 0xC0) + k] = k % 2 == 1 ? 0xEA : 0x60;  // 60000 x 60000
    Write(dir, "fatal-60000x60000.jpg", b);

    b = colour420;
    b[Payload(b, 0xC4) + 1 + 15] = 0xFF;  // 255 more codes of length 16 than the tree holds
    Write(dir, "fatal-overfull-huffman-table.jpg", b);

    b = colour420;
    b[Payload(b, 0xDA) + 2] = 0x33;  // the first component's scan uses undefined tables 3
    Write(dir, "fatal-undefined-huffman-table.jpg", b);

    o = Options();
    o.width = o.height = 8;
    o.input = JCS_CMYK;
    o.stored = JCS_CMYK;
    o.lumaSampling = std::pair{1, 1};
    Write(dir, "fatal-8x8-cmyk.jpg", Encode(o));

    // Damaged inside the scans: libjpeg only warns and fills what is missing.
    Write(dir, "damaged-intro-crop-cut-in-scan.jpg", Cut(crop, crop.size() * 2 / 3));

    b = progressive;
    for (std::size_t at = b.size() / 3; at < b.size() - 2; at += 41) b[at] ^= 0x5A;
    Write(dir, "damaged-progressive-flipped-bytes.jpg", b);

    // Restart markers out of order make the decoder resynchronise.
    b = restarts;
    std::vector<std::size_t> rst;
    for (std::size_t at = Payload(b, 0xDA); at + 1 < b.size(); ++at)
      if (b[at] == 0xFF && b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7) rst.push_back(at + 1);
    for (std::size_t k = 0; k + 1 < rst.size(); k += 2) std::swap(b[rst[k]], b[rst[k + 1]]);
    Write(dir, "damaged-restart-markers-swapped.jpg", b);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
