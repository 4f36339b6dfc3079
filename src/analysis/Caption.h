// Captions set from the caption font picture, with our own code, the same on every machine.
#pragma once

#include <string_view>

#include "chart/ChartBitmap.h"
#include "chart/Picture.h"

namespace analysis {

// The width of the UTF-8 text in pixels: the sum of its glyphs' advances. Throws
// std::invalid_argument for text that is not UTF-8 or holds a character the font lacks
// (kCaptionCharacters lists those it has).
int CaptionWidth(std::string_view utf8, const chart::Picture& captionFont);

// Sets the text in black, its pen starting at (x, baseline) and moving on by each glyph's
// advance. Each pixel is darkened by the glyph's coverage there (each channel times the
// glyph's grey, divided by 255, in integers), so on white the glyphs come out as drawn and
// overlapping edges do not lighten each other. Throws as CaptionWidth.
void DrawCaption(chart::ChartBitmap& bitmap, std::string_view utf8, int x, int baseline,
                 const chart::Picture& captionFont);

}  // namespace analysis
