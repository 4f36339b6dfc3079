// How well a model orbit covers one observed ellipse of the observed-orbits picture, in pixels.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ConicFit.h"
#include "Derived.h"
#include "ObservedColour.h"
#include "chart/Picture.h"
#include "model/OrbitElements.h"

namespace tools {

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

// The model curve in picture pixels, centre of mass at (490, 340): (490 + 60 (u - a e),
// 340 + 60 v) of the projection in doubles for `samples` eccentric anomalies 2 pi k / samples.
// A seam: only tests call it, to lay the model curve against the derived geometry.
std::vector<Vector2> ModelCurve(const model::TOrbitElements& elements, int samples);

// Distance from a point to an ellipse (pixels), the nearest point found by Newton's method on
// the monotone equation of its foot point; a degenerate ellipse is a segment. A seam: only
// tests call it; the scorer measures with the same code.
double DistanceToEllipse(const Ellipse& ellipse, Vector2 point);

struct DistanceSummary {
  double rms = 0;
  double max = 0;
};

// Pixels. Both ways: a model that covers only part of the stroke, or a stroke that covers only
// part of the model, scores badly.
struct Score {
  DistanceSummary modelToStroke;  // model curve to the stroke's centre line, mean over arc length
  DistanceSummary strokeToModel;  // stroke's centre line to the model curve, mean over stroke strength
  double rms = 0;                 // root of the mean of the two mean squares
  double max = 0;                 // the larger of the two largest distances
};

// How densely a score looks: model samples, and every how many centre-line points it takes.
struct ScoreDetail {
  int modelSamples = 2048;
  int strokeStride = 1;
};
inline constexpr ScoreDetail kFullDetail{2048, 1};
inline constexpr ScoreDetail kCoarseDetail{96, 16};

class StrokeScorer {
 public:
  // Builds once the map of the nearest centre-line point for every pixel of the area any model
  // curve can reach, so that each score costs a look-up per model sample.
  explicit StrokeScorer(ObservedStroke stroke);

  Score Evaluate(const model::TOrbitElements& elements, ScoreDetail detail = kFullDetail) const;

  const ObservedStroke& Stroke() const { return stroke_; }

 private:
  // Distance from a picture point to the stroke's centre line: across the stroke from the
  // nearest centre-line point, along it only beyond the spacing of those points.
  double DistanceToStroke(Vector2 point) const;

  ObservedStroke stroke_;
  int gridLeft_, gridTop_, gridWidth_, gridHeight_;
  std::vector<int> nearest_;  // index into stroke_.centreLine, row by row
  // Near the crossings, where the picture does not show the stroke; the model->stroke
  // distances leave such points out.
  std::vector<bool> hidden_;
  std::size_t CellOf(Vector2 point) const;
  // The cosines and sines of the sampled eccentric anomalies, per sample count; filled on
  // first use (a scorer is used from one thread).
  mutable std::map<int, std::vector<std::pair<long double, long double>>> anomalies_;
};

// The score for a model and a colour, the picture read and the stroke extracted on the way.
StrokeScorer MakeScorer(ObservedColour colour);

// One readable line: "blue: RMS 0.21 px (0.0035"), max 0.62 px (0.0103")".
std::string ScoreLine(ObservedColour colour, const Score& score);

}  // namespace tools
