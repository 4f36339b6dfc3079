// Captions: UTF-8 decoded to the caption font's cells, each glyph multiplied onto the bitmap.
#include "analysis/Caption.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/CaptionFont.h"
#include "chart/Colour.h"

namespace analysis {

namespace {

// The code points of UTF-8 text; anything else is refused.
std::u32string Decoded(std::string_view utf8) {
  std::u32string text;
  for (std::size_t k = 0; k < utf8.size();) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
    const unsigned char lead = byte(k);
    // The lead byte sets the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four. A continuation byte or any other lead gives 0 and is refused, as is a
    // sequence running past the end.
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || k + length > utf8.size()) throw std::invalid_argument("caption: the text is not UTF-8");
    // Only the lead's payload bits are kept. For two bytes the mask is 0x7F >> 2 = 0x1F, so 0xC3
    // 0xA4 gives 0x03 << 6 | 0x24 = 0xE4.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int j = 1; j < length; ++j) {
      if ((byte(k + j) & 0xC0) != 0x80) throw std::invalid_argument("caption: the text is not UTF-8");
      c = c << 6 | (byte(k + j) & 0x3F);
    }
    text.push_back(c);
    k += length;
  }
  return text;
}

// The glyph's left column in the font picture, and its pen advance in pixels.
struct Glyph {
  int cellLeft;
  int advance;
};

Glyph GlyphOf(char32_t c, const chart::Picture& font) {
  const std::size_t cell = kCaptionCharacters.find(c);
  if (cell == std::u32string_view::npos)
    throw std::invalid_argument("caption: the font has no glyph for U+" + std::to_string(static_cast<std::uint32_t>(c)));
  // Cells sit side by side in kCaptionCharacters order. 'A' is index 33, so its cell starts at
  // column 33 * 32 = 1056.
  const int left = static_cast<int>(cell) * kCaptionCellWidth;
  if (left + kCaptionCellWidth > font.Width || font.Height < kCaptionCellHeight)
    throw std::invalid_argument("caption: the font picture is smaller than its layout");
  int advance = 0;
  while (advance < kCaptionCellWidth && (font.At(left + advance, 0) & 0xFFFFFFu) == 0) ++advance;
  return {left, advance};
}

}  // namespace

int CaptionWidth(std::string_view utf8, const chart::Picture& captionFont) {
  int width = 0;
  for (const char32_t c : Decoded(utf8)) width += GlyphOf(c, captionFont).advance;
  return width;
}

void DrawCaption(chart::ChartBitmap& bitmap, std::string_view utf8, int x, int baseline,
                 const chart::Picture& captionFont) {
  const std::u32string text = Decoded(utf8);
  std::vector<Glyph> glyphs;
  // All glyphs are looked up first, so a missing character throws before any pixel changes.
  for (const char32_t c : text) glyphs.push_back(GlyphOf(c, captionFont));
  int pen = x;
  for (const Glyph& glyph : glyphs) {
    // Row 0 is the advance run, not ink.
    for (int row = 1; row < kCaptionCellHeight; ++row)
      for (int column = 0; column < kCaptionCellWidth; ++column) {
        const int grey = static_cast<int>(captionFont.At(glyph.cellLeft + column, row) & 0xFF);
        // The cell's pen point (kCaptionPenX, kCaptionBaseline) lands on (pen, baseline).
        const int bx = pen - kCaptionPenX + column, by = baseline - kCaptionBaseline + row;
        // White leaves a pixel unchanged; pixels off the bitmap are clipped.
        if (grey == 255 || !bitmap.Contains(bx, by)) continue;
        const std::uint32_t pixel = bitmap.PixelAt(bx, by);
        // Rounded multiply: channel 200 under grey 128 gives (25600 + 127) / 255 = 100.
        const auto darkened = [grey](std::uint32_t channel) { return static_cast<int>((channel * grey + 127) / 255); };
        bitmap.SetPixel(bx, by, chart::RGB(darkened(pixel >> 16 & 0xFF), darkened(pixel >> 8 & 0xFF), darkened(pixel & 0xFF)));
      }
    pen += glyph.advance;
  }
}

}  // namespace analysis
