// The layout of the caption font picture, from which worksheets print their captions.
#pragma once

#include <string_view>

namespace analysis {

// Lettering must come out the same on every machine, so no font renderer runs at run time: the
// picture generator draws the glyphs once (Liberation Sans, 22 pixels, anti-aliased, black on
// white) into assets/CaptionFont.png, and worksheets compose their captions from that picture.
//
// The picture is one row of cells, kCaptionCellWidth x kCaptionCellHeight, one per character
// of kCaptionCharacters in that order. In each cell, row 0 holds the glyph's advance (whole
// pixels) as a run of black pixels from the cell's left edge; the rows below hold the glyph
// drawn with its pen at column kCaptionPenX of the cell, on row kCaptionBaseline.
inline constexpr std::u32string_view kCaptionCharacters =
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    U"\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF\u00B0";  // Ä Ö Ü ä ö ü ß °
inline constexpr int kCaptionCellWidth = 32;
inline constexpr int kCaptionCellHeight = 32;
inline constexpr int kCaptionPenX = 6;
inline constexpr int kCaptionBaseline = 25;
inline constexpr double kCaptionPixelSize = 22;

}  // namespace analysis
