// The stroke of one observed ellipse as the picture shows it, reduced to its centre line.
#pragma once

#include <vector>

#include "analysis/ConicFit.h"
#include "analysis/Ellipse.h"
#include "analysis/ObservedColour.h"
#include "chart/Colour.h"
#include "chart/Picture.h"

namespace analysis {

// A point of the observed stroke's centre line (picture pixels), the stroke's unit normal there,
// and the strength of the stroke pixel it was found from.
struct StrokePoint {
  double x = 0;
  double y = 0;
  double normalX = 0;
  double normalY = 0;
  double weight = 0;
};

struct ObservedStroke {
  std::vector<WeightedPixel> pixels;     // every tone pixel of the colour, weight = strength 0..1
  std::vector<StrokePoint> centreLine;  // one point per stroke pixel with neighbours
  std::vector<Vector2> hidden;          // stroke pixels whose cross-section the other colour hides
};

// The stroke of one colour as the picture shows it: the tones (255, k, k) for red or
// (k, k, 255) for blue, of strength (255 - k) / 255. Each pixel is moved across the stroke to
// the strength-weighted middle of its cross-section, so the centre line does not depend on
// how the anti-aliasing spread the line over the pixels. A pixel without stroke neighbours
// is a speck, not stroke, and gives no point; a pixel whose neighbourhood holds ink of
// another colour (where the two ellipses cross) gives none either, but is kept as hidden.
ObservedStroke ExtractStroke(const chart::Picture& picture, ObservedColour colour);

// The same for a stroke drawn without anti-aliasing in one colour, as the chart draws its
// lines: every pixel of exactly that colour is stroke of full strength.
ObservedStroke ExtractSolidStroke(const chart::Picture& picture, chart::TColor colour);

}  // namespace analysis
