// vorkan-bench's score cases: what the fit meter and the teacher strip add to one slider step.
#include <benchmark/benchmark.h>

#include "analysis/StrokeScorer.h"
#include "assets/Pictures.h"
#include "teacher/GeometryOverlay.h"
#include "teacher/TeacherStrip.h"

namespace {

const analysis::StrokeScorer& Scorer(analysis::ObservedColour colour) {
  static const chart::Picture picture = assets::ObservedOrbits();
  static const analysis::StrokeScorer blue = analysis::MakeScorer(picture, analysis::ObservedColour::Blue);
  static const analysis::StrokeScorer red = analysis::MakeScorer(picture, analysis::ObservedColour::Red);
  return colour == analysis::ObservedColour::Blue ? blue : red;
}

constexpr model::SliderPositions kBlueTipFit{591, 248, 3292, 1363, 454};

// The meter's numbers for one model: its score against one colour, or against both.
void Score(benchmark::State& state, model::SliderPositions positions, int colours) {
  const model::TOrbitElements elements = model::ElementsFromPositions(positions);
  // Built, and the curve's cosines and sines taken, before the clock runs.
  Scorer(analysis::ObservedColour::Blue).Evaluate(elements);
  Scorer(analysis::ObservedColour::Red).Evaluate(elements);
  for (auto _ : state) {
    if (colours & 1) benchmark::DoNotOptimize(Scorer(analysis::ObservedColour::Blue).Evaluate(elements));
    if (colours & 2) benchmark::DoNotOptimize(Scorer(analysis::ObservedColour::Red).Evaluate(elements));
  }
}

// What a new stroke costs once: its centre line and the map of its nearest points (the red one,
// the longer; a new exercise's target costs about as much).
void ScorerBuild(benchmark::State& state) {
  static const chart::Picture picture = assets::ObservedOrbits();
  for (auto _ : state) benchmark::DoNotOptimize(analysis::MakeScorer(picture, analysis::ObservedColour::Red));
}

// All the teacher strip adds to one slider step: the meter against both ellipses with its
// texts, the distance to the focus, and the geometry overlay with both layers on.
void TeacherStep(benchmark::State& state, model::SliderPositions positions) {
  static const chart::Picture picture = assets::ObservedOrbits();
  static const chart::Picture font = assets::CaptionFont();
  static analysis::ObservedFits fits(picture);
  static teacher::TeacherStrip strip(fits, picture, font);
  const model::TOrbitElements elements = model::ElementsFromPositions(positions);
  strip.Meter(elements, true, ',');  // the scorers made before the clock runs
  for (auto _ : state) {
    benchmark::DoNotOptimize(strip.Meter(elements, true, ','));
    benchmark::DoNotOptimize(teacher::FocusDistanceText(elements, ','));
    benchmark::DoNotOptimize(teacher::GeometryOverlay(elements, {true, true}, true));
  }
}

BENCHMARK_CAPTURE(Score, BlueTipFit, kBlueTipFit, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Score, RedTipFit, kBlueTipFit, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Score, BothColoursTipFit, kBlueTipFit, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Score, BothColoursDesign, model::kDesignPositions, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TeacherStep, TipFit, kBlueTipFit)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TeacherStep, Design, model::kDesignPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScorerBuild)->Unit(benchmark::kMillisecond);

}  // namespace
