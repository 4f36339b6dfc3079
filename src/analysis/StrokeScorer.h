// How well a model orbit covers one observed stroke, in pixels, both ways.
#pragma once

#include <vector>

#include "analysis/ObservedColour.h"
#include "analysis/ObservedStroke.h"
#include "chart/Picture.h"
#include "model/OrbitElements.h"

namespace analysis {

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

// Where the model is laid against the stroke: as the observed-orbits picture was drawn (the
// centre of mass at (490, 340) exactly), or where the chart draws it (ChartDrawnFrame), for
// strokes the chart's own pixels drew.
enum class ModelPlacement { ObservedOrbits, ChartDrawn };

class StrokeScorer {
 public:
  // Builds once the map of the nearest centre-line point for every pixel of the area any model
  // curve can reach, so that each score costs a look-up per model sample.
  explicit StrokeScorer(ObservedStroke stroke, ModelPlacement placement = ModelPlacement::ObservedOrbits);

  Score Evaluate(const model::TOrbitElements& elements, ScoreDetail detail = kFullDetail) const;

  const ObservedStroke& Stroke() const { return stroke_; }

 private:
  // Distance from a picture point to the stroke's centre line: across the stroke from the
  // nearest centre-line point, along it only beyond the spacing of those points.
  double DistanceToStroke(Vector2 point) const;

  ObservedStroke stroke_;
  ModelPlacement placement_;
  int gridLeft_, gridTop_, gridWidth_, gridHeight_;
  std::vector<int> nearest_;  // index into stroke_.centreLine, row by row
  // Near the crossings, where the picture does not show the stroke; the model->stroke
  // distances leave such points out.
  std::vector<bool> hidden_;
  std::size_t CellOf(Vector2 point) const;
};

// The scorer for one colour of the observed-orbits picture, its stroke extracted on the way.
StrokeScorer MakeScorer(const chart::Picture& observedOrbits, ObservedColour colour);

}  // namespace analysis
