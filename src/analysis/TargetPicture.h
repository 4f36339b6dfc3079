// An exercise's target drawn as the observed orbits are: its ellipse in green, scale bar and dot.
#pragma once

#include "analysis/StrokeScorer.h"
#include "chart/Colour.h"
#include "chart/Picture.h"
#include "model/SliderPositions.h"

namespace analysis {

// Green (0, 128, 0): on white it has a contrast of 5.1 : 1 (the web's rule asks 4.5 for text),
// so the one-pixel line stays visible on a washed-out projector image, and it is told apart
// from the blue and red of the observed ellipses and from the near-black model by hue as by
// lightness.
inline constexpr chart::TColor kTargetGreen = chart::RGB(0, 128, 0);

// 800 x 570, white, in the frame of the observed-orbits picture (the centre of mass at
// (490, 340)): the model ellipse for the target's positions as a one-pixel green line through
// the very pixels the chart draws it through (so that the model, once on the answer, covers
// it exactly), then the scale bar and the centre-of-mass dot copied from the observed-orbits
// picture. Drawn with the chart's raster operations only, so every machine draws the same
// pixels. In place of the observed-orbits picture, the chart lays it under the model.
chart::Picture TargetPicture(const model::SliderPositions& target, const chart::Picture& observedOrbits);

// The scorer of a target picture: its green line is the stroke, and the model is laid where
// the chart draws it, so that a model whose line covers the target's scores near 0.
StrokeScorer TargetScorer(const chart::Picture& targetPicture);

}  // namespace analysis
