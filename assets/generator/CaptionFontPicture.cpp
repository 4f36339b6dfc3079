// The caption font: the glyphs worksheets print their captions with, drawn once.
#include <cmath>
#include <stdexcept>
#include <string>

#include "analysis/CaptionFont.h"
#include "assets/generator/Drawing.h"
#include "assets/generator/GeneratedPictures.h"

namespace generator {

// Draws every character of kCaptionCharacters into its own cell of one white row of cells. Row 0
// of a cell marks the glyph's advance as a run of black pixels from the cell's left edge. The rows
// below hold the antialiased glyph, placed by kCaptionPenX and kCaptionBaseline.
QImage MakeCaptionFont() {
  using namespace analysis;
  const int cells = static_cast<int>(kCaptionCharacters.size());
  QImage image(cells * kCaptionCellWidth, kCaptionCellHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  const FontChoice font{"Liberation Sans", false, kCaptionPixelSize};
  for (int cell = 0; cell < cells; ++cell) {
    const char32_t character = kCaptionCharacters[cell];
    const QString text = QString::fromUcs4(&character, 1);
    const int left = cell * kCaptionCellWidth;
    const int advance = static_cast<int>(std::lround(TextAdvance({text, font}, Smoothing::Antialiased)));
    // An advance that rounds to zero or is wider than the cell cannot be marked in row 0, so
    // generation stops rather than writing a wrong font.
    if (advance <= 0 || advance > kCaptionCellWidth) throw std::runtime_error("caption font: advance out of its cell");
    for (int x = 0; x < advance; ++x) image.setPixel(left + x, 0, qRgb(0, 0, 0));
    if (character == U' ') continue;  // no ink, only its advance

    const TextMask mask = RenderText({{text, font}}, Smoothing::Antialiased);
    for (int y = 0; y < mask.coverage.height(); ++y) {
      const uchar* row = mask.coverage.constScanLine(y);
      for (int x = 0; x < mask.coverage.width(); ++x) {
        if (row[x] == 0) continue;
        // The mask's origin is the pen point on the baseline, so subtracting it puts the pen at
        // kCaptionPenX and the baseline at kCaptionBaseline within the cell.
        const int cx = kCaptionPenX + x - mask.origin.x(), cy = kCaptionBaseline + y - mask.origin.y();
        // Row 0 belongs to the advance mark, so ink must start at row 1 or lower.
        if (cx < 0 || cx >= kCaptionCellWidth || cy < 1 || cy >= kCaptionCellHeight)
          throw std::runtime_error("caption font: the glyph of U+" + std::to_string(character) + " leaves its cell");
        // Full coverage becomes black and none stays white; coverage 200, for example, gives grey
        // 55.
        const int value = 255 - row[x];
        image.setPixel(left + cx, cy, qRgb(value, value, value));
      }
    }
  }
  return image;
}

}  // namespace generator
