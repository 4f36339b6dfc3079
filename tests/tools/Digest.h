// Digests of bitmaps and files, to compare the outputs of two builds without storing them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace testing_digest {

// FNV-1a, 64 bits, over bytes or over whole 32-bit pixels. Each step (h ^ v) * prime is one to
// one in h, so two inputs that differ in a single byte or pixel always differ in the digest;
// any other difference slips through with a chance of 2^-64. A pixel is one step, not four:
// the digest of a chart takes a quarter of the time, which matters under an emulator.
inline constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325u;
inline constexpr std::uint64_t kPrime = 0x100000001B3u;

inline std::uint64_t OfBytes(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = kOffsetBasis;
  for (const std::uint8_t b : bytes) h = (h ^ b) * kPrime;
  return h;
}

inline std::uint64_t OfPixels(std::span<const std::uint32_t> pixels) {
  std::uint64_t h = kOffsetBasis;
  for (const std::uint32_t p : pixels) h = (h ^ p) * kPrime;
  return h;
}

inline std::string Hex(std::uint64_t value) {
  std::string text(16, '0');
  for (int k = 15; k >= 0; --k, value >>= 4) text[k] = "0123456789abcdef"[value & 15];
  return text;
}

}  // namespace testing_digest
