// Drawing helpers of the picture generator: model orbits as anti-aliased strokes, and text
// set into given pixel rows.
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "model/SliderPositions.h"

namespace generator {

struct CurvePoint {
  double x = 0;
  double y = 0;
};

// The apparent orbit that the program's model draws for these slider positions, sampled
// densely (points well under a tenth of a pixel apart) and closed, in picture coordinates
// with the focus, the centre of mass, at (focusX, focusY).
std::vector<CurvePoint> ModelOrbit(const model::SliderPositions& positions, double focusX, double focusY,
                                   double pixelsPerArcsecond);

// How much of each pixel (row by row) a stroke one pixel wide along the polyline covers:
// 1 - distance of the pixel centre from the curve, 0 from one pixel away on.
std::vector<float> StrokeCoverage(const std::vector<CurvePoint>& curve, int width, int height);

// Lays colour over the image, each pixel weighted by its coverage. On white, a pure colour
// such as (255, 0, 0) gives only tones (255, k, k).
void ApplyCoverage(QImage& image, const std::vector<float>& coverage, QColor colour);

// A font of the Liberation families that Debian installs (fonts-liberation).
struct FontChoice {
  QString family = "Liberation Sans";
  bool bold = false;
  double pixelSize = 16;
  int stretch = 100;           // percent of the normal width
  double letterSpacing = 0;    // pixels added after each letter
};

// A piece of text in one font; baselineShift moves it down (a subscript) in pixels.
struct TextRun {
  QString text;
  FontChoice font;
  double baselineShift = 0;
};

enum class Smoothing {
  Antialiased,  // grey edges
  Bilevel,      // pure ink or nothing
};

// Text runs rendered side by side on one baseline: the coverage of each pixel (0 to 255)
// and the rectangle of the pixels that count as ink.
struct TextMask {
  QImage coverage;  // Format_Alpha8
  QRect ink;
  QPoint origin;  // where the first run starts on the baseline
};

TextMask RenderText(const std::vector<TextRun>& runs, Smoothing smoothing);

// How far the pen moves past the run, in pixels.
double TextAdvance(const TextRun& run, Smoothing smoothing);

// Searches the pixel size at which the runs' ink is exactly inkHeight rows high (the middle
// of the sizes that give it) and renders them at that size.
TextMask RenderTextWithInkHeight(const std::function<std::vector<TextRun>(double pixelSize)>& runsAtSize,
                                 int inkHeight, Smoothing smoothing, double* chosenPixelSize = nullptr);

// The letter spacing nearest to zero, in steps of 1/20 pixel up to a pixel either way, at
// which the rendered text's ink is exactly inkWidth columns wide; the closest width if none is.
double LetterSpacingForInkWidth(const std::function<TextMask(double spacing)>& render, int inkWidth);

// Paints the mask in colour so that the top left pixel of its ink lands on (inkLeft, inkTop):
// blended by coverage when antialiased, plain colour where the coverage reaches one half
// otherwise.
void DrawText(QImage& image, const TextMask& mask, int inkLeft, int inkTop, QColor colour, Smoothing smoothing);

// Sets every pixel of the rectangle to colour, without blending.
void FillRect(QImage& image, QRect rect, QColor colour);

}  // namespace generator
