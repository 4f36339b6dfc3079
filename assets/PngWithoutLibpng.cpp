// The chart bitmap as the bytes of an RGB PNG file, without libpng: the browser build's encoder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "assets/PngEncoder.h"

namespace assets {

namespace {

// The browser build has no libpng and no zlib. The pictures it saves are the chart's: large
// runs of one colour and rows that repeat the row above. One deflate block with the fixed
// Huffman codes, whose matches look back one byte, one pixel or one row, packs those almost as
// tightly as zlib does, in a few lines.

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;

// Bits, least significant first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Bits(std::uint32_t value, int count) {
    for (int k = 0; k < count; ++k) Bit((value >> k) & 1u);
  }

  // A Huffman code goes out from its most significant bit.
  void Code(std::uint32_t code, int length) {
    for (int k = length - 1; k >= 0; --k) Bit((code >> k) & 1u);
  }

  void Finish() {
    if (used_ > 0) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void Bit(std::uint32_t bit) {
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) Finish();
  }

  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code (RFC 1951, 3.2.6).
void LiteralOrLength(BitWriter& bits, int symbol) {
  if (symbol < 144)
    bits.Code(0x30 + symbol, 8);
  else if (symbol < 256)
    bits.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    bits.Code(symbol - 256, 7);
  else
    bits.Code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                            33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kMaxDistance = 32768;

void Match(BitWriter& bits, int length, int distance) {
  int l = static_cast<int>(kLengthBase.size()) - 1;
  while (kLengthBase[l] > length) --l;
  LiteralOrLength(bits, 257 + l);
  bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = static_cast<int>(kDistanceBase.size()) - 1;
  while (kDistanceBase[d] > distance) --d;
  bits.Code(static_cast<std::uint32_t>(d), 5);
  bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return b << 16 | a;
}

// zlib's stream (RFC 1950) around one final deflate block with the fixed codes.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data, int rowDistance) {
  std::vector<std::uint8_t> out{0x78, 0x01};
  BitWriter bits(out);
  bits.Bits(1, 1);  // the final block
  bits.Bits(1, 2);  // fixed Huffman codes
  const int distances[] = {1, 3, rowDistance};
  const std::size_t size = data.size();
  for (std::size_t at = 0; at < size;) {
    int bestLength = 0, bestDistance = 0;
    for (const int distance : distances) {
      if (distance <= 0 || distance > kMaxDistance || static_cast<std::size_t>(distance) > at) continue;
      int length = 0;
      while (length < kMaxMatch && at + length < size && data[at + length] == data[at + length - distance]) ++length;
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    if (bestLength >= kMinMatch) {
      Match(bits, bestLength, bestDistance);
      at += static_cast<std::size_t>(bestLength);
    } else {
      LiteralOrLength(bits, data[at]);
      ++at;
    }
  }
  LiteralOrLength(bits, 256);  // the end of the block
  bits.Finish();
  const std::uint32_t adler = Adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t k = 0; k < size; ++k) crc = table[(crc ^ data[k]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

void BigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& body) {
  BigEndian(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  BigEndian(out, Crc32(out.data() + typeAt, 4 + body.size()));
}

}  // namespace

PixelRegion WholeBitmap(const chart::ChartBitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

std::vector<std::uint8_t> EncodePng(const chart::ChartBitmap& bitmap, PixelRegion region) {
  if (region.left < 0 || region.top < 0 || region.width <= 0 || region.height <= 0 ||
      region.left + region.width > bitmap.Width() || region.top + region.height > bitmap.Height())
    throw std::invalid_argument("EncodePng: the region does not lie inside the bitmap");

  // Each row: filter type 0 (none), then R, G, B of each pixel, by shifts, so the byte order of
  // the machine does not matter.
  const std::size_t rowBytes = 1 + static_cast<std::size_t>(region.width) * 3;
  std::vector<std::uint8_t> rows;
  rows.reserve(rowBytes * region.height);
  for (int y = 0; y < region.height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < region.width; ++x) {
      const std::uint32_t pixel = bitmap.PixelAt(region.left + x, region.top + y);
      rows.push_back(static_cast<std::uint8_t>(pixel >> 16));
      rows.push_back(static_cast<std::uint8_t>(pixel >> 8));
      rows.push_back(static_cast<std::uint8_t>(pixel));
    }
  }

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  BigEndian(header, static_cast<std::uint32_t>(region.width));
  BigEndian(header, static_cast<std::uint32_t>(region.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, not interlaced
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Deflate(rows, static_cast<int>(rowBytes)));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace assets
