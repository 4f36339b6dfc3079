// vorkan-bench's refresh cases, compiled once per arithmetic: the program's, and beside the
// x87 one the software one, whose cases are named Soft....
#include <benchmark/benchmark.h>

#include <string>

#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/OrbitalPlane.h"

#ifndef VORKAN_BENCH_PREFIX
// An empty prefix leaves this build's cases bare; the software build defines it so that its names
// start with Soft and ChartBench.cpp can pair each with the case of the same name without those
// four letters.
#define VORKAN_BENCH_PREFIX ""
#endif

namespace {

// Made on first use and then shared by every case, so the picture is built before any timed loop
// starts.
const chart::Picture& White() {
  static const chart::Picture picture = assets::WhiteBackground();
  return picture;
}

const chart::Picture& Observed() {
  static const chart::Picture picture = assets::ObservedOrbits();
  return picture;
}

// The window's part of a refresh is left out: presents and texts go nowhere.
class SilentHost : public chart::ChartHost {
 public:
  // Refresh sets these before building the chart; the overrides below only read them back.
  model::SliderPositions positions;
  bool modelOn = true;
  bool overlayOn = false;
  model::SliderPositions SliderPositions() const override { return positions; }
  bool ModelChecked() const override { return modelOn; }
  bool OverlayChecked() const override { return overlayOn; }
  char DecimalSeparator() const override { return ','; }
  // DoNotOptimize keeps the texts and presented pixels from being optimised away although nothing
  // shows them.
  void ShowElementTexts(const model::ElementTexts& texts) override { benchmark::DoNotOptimize(texts); }
  void PresentChart(const chart::ChartBitmap& bitmap) override { benchmark::DoNotOptimize(bitmap.Pixels()); }
};

constexpr model::SliderPositions kTipFit{591, 270, 3292, 1363, 454};

void Refresh(benchmark::State& state, model::SliderPositions positions, bool modelOn, bool overlayOn) {
  SilentHost host;
  host.positions = positions;
  host.modelOn = modelOn;
  host.overlayOn = overlayOn;
  // The bitmap is created once before the loop, so each iteration times only RefreshSequence;
  // ClobberMemory keeps its writes from being dropped.
  chart::Chart chart(host, White(), Observed());
  chart.CreateChartBitmap();
  for (auto _ : state) {
    chart.RefreshSequence();
    benchmark::ClobberMemory();
  }
}

// The arithmetic of a step alone: elements, texts, the 1261 projected points and the frame.
void Model(benchmark::State& state, model::SliderPositions positions) {
  // Every iteration starts again from the slider positions, so no result carries over to the next.
  for (auto _ : state) {
    const model::TOrbitElements elements = model::ElementsFromPositions(positions);
    benchmark::DoNotOptimize(model::ElementTextsFor(positions, elements, ','));
    benchmark::DoNotOptimize(model::ComputeOrbitPixels(elements));
    benchmark::DoNotOptimize(chart::ComputePlaneFrame(elements));
  }
}

struct RefreshCase {
  const char* name;
  model::SliderPositions positions;
  bool modelOn, overlayOn;
};

// Each case pairs a set of positions with the checkboxes the host reports; model and overlay both
// off is not among them.
constexpr RefreshCase kRefreshCases[] = {
    {"ModelAloneDesign", model::kDesignPositions, true, false},
    {"ModelAloneTipFit", kTipFit, true, false},
    {"ModelAndOverlayDesign", model::kDesignPositions, true, true},
    {"ModelAndOverlayTipFit", kTipFit, true, true},
    {"OverlayAloneDesign", model::kDesignPositions, false, true},
    {"OverlayAloneTipFit", kTipFit, false, true},
};

// Runs during static initialisation, before main calls benchmark::Initialize, so these cases are
// registered alongside the BENCHMARK ones; the bool only gives the lambda a variable to
// initialise.
const bool kRegistered = [] {
  const std::string prefix = VORKAN_BENCH_PREFIX;
  for (const RefreshCase& c : kRefreshCases)
    benchmark::RegisterBenchmark((prefix + "Refresh/" + c.name).c_str(), Refresh, c.positions, c.modelOn, c.overlayOn);
  benchmark::RegisterBenchmark((prefix + "Model/TipFit").c_str(), Model, kTipFit);
  return true;
}();

}  // namespace
