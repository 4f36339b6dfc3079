// Splits a JPEG file into its marker segments, for checking what a file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace assets::testing {

struct JpegSegment {
  std::uint8_t marker = 0;           // the byte after 0xFF
  std::size_t offset = 0;            // of the 0xFF
  std::vector<std::uint8_t> payload; // after the length field
};

struct JpegLayout {
  std::vector<JpegSegment> segments;  // SOI to SOS, in file order (SOI without payload)
  std::size_t scanBegin = 0;          // first byte of entropy-coded data
  std::size_t scanEnd = 0;            // offset of the marker that ends the scan
  std::uint8_t endMarker = 0;         // that marker
  std::size_t restartMarkers = 0;     // RST0..RST7 inside the scan
};

inline unsigned Read16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] << 8 | b[at + 1]; }

// Reads the segments up to the first SOS and scans the entropy-coded data behind it.
inline JpegLayout ParseJpeg(std::span<const std::uint8_t> bytes) {
  JpegLayout layout;
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) throw std::runtime_error("no SOI");
  layout.segments.push_back({0xD8, 0, {}});
  std::size_t at = 2;
  while (true) {
    if (at + 4 > bytes.size() || bytes[at] != 0xFF) throw std::runtime_error("expected a marker");
    const std::uint8_t marker = bytes[at + 1];
    const unsigned length = Read16(bytes, at + 2);
    if (length < 2 || at + 2 + length > bytes.size()) throw std::runtime_error("segment beyond the end");
    layout.segments.push_back({marker, at, {bytes.begin() + at + 4, bytes.begin() + at + 2 + length}});
    at += 2 + length;
    if (marker == 0xDA) break;
  }
  layout.scanBegin = at;
  for (; at + 1 < bytes.size(); ++at) {
    if (bytes[at] != 0xFF || bytes[at + 1] == 0x00) continue;
    if (bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7) {
      ++layout.restartMarkers;
      continue;
    }
    layout.scanEnd = at;
    layout.endMarker = bytes[at + 1];
    break;
  }
  return layout;
}

inline std::vector<const JpegSegment*> SegmentsWith(const JpegLayout& layout, std::uint8_t marker) {
  std::vector<const JpegSegment*> found;
  for (const JpegSegment& s : layout.segments)
    if (s.marker == marker) found.push_back(&s);
  return found;
}

}  // namespace assets::testing
