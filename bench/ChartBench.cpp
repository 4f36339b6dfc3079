// vorkan-bench: what one slider step costs, as ratios to one plain copy of the chart bitmap.
// The refresh cases are here, the score cases of the teacher's fit meter in ScoreBench.cpp.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "chart/ChartBitmap.h"
#include "chart/OrbitalPlane.h"

namespace {

// The memory traffic of one bitmap: the yardstick of every other case.
void BaselineCopy(benchmark::State& state) {
  const std::size_t bytes = std::size_t{chart::kChartWidth} * chart::kChartHeight * 4;
  std::vector<std::uint32_t> from(bytes / 4, 0xFFFFFFFFu), to(bytes / 4);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The whole outside of the design frame; the fill colour alternates so that every
// iteration paints the same pixels without a reset in between.
void FloodFillOutsideDesignFrame(benchmark::State& state) {
  chart::ChartBitmap bitmap;
  const chart::PlaneFrame frame = chart::ComputePlaneFrame(model::ElementsFromPositions(model::kDesignPositions));
  chart::DrawPlaneFrame(bitmap, frame);
  const chart::TColor colours[2] = {chart::RGB(201, 201, 201), chart::kGrey};
  int n = 0;
  for (auto _ : state) {
    bitmap.SetFillColour(colours[n++ & 1]);
    bitmap.BorderFloodFill(1038, 2, chart::kBlack);
    benchmark::ClobberMemory();
  }
}

// The refresh cases are in RefreshBench.cpp, once per arithmetic.
BENCHMARK(BaselineCopy);
BENCHMARK(FloodFillOutsideDesignFrame);

// Reports as usual and keeps each case's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;
  std::vector<std::pair<std::string, double>> times;

  // With --benchmark_repetitions the median stands for the case; otherwise its one run.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // In seconds: the score cases report microseconds, the others nanoseconds.
      if (single || median)
        times.emplace_back(run.run_name.str(), run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Colour escape codes only where someone reads them: a reporter of our own does not get the
// library's choice, so --benchmark_color is read here as the library reads it (auto, the
// default, meaning a terminal; false, no, off, 0, f, n meaning none; anything else colour).
// A script reading "^ratio" from a pipe then sees plain lines.
bool WantsColour(int argc, char** argv) {
  constexpr std::string_view kFlag = "--benchmark_color=";
  std::string value = "auto";
  for (int k = 1; k < argc; ++k)
    if (std::string_view(argv[k]).substr(0, kFlag.size()) == kFlag) value = argv[k] + kFlag.size();
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (value == "auto") {
    const char* term = std::getenv("TERM");
    return isatty(STDOUT_FILENO) && term && *term && std::string_view(term) != "dumb";
  }
  for (const char* no : {"false", "no", "off", "0", "f", "n"})
    if (value == no) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool colour = WantsColour(argc, argv);  // before Initialize takes the flags out of argv
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double baseline = 0;
  for (const auto& [name, time] : reporter.times)
    if (name == "BaselineCopy") baseline = time;
  if (baseline <= 0) {
    std::cerr << "vorkan-bench: the baseline copy did not run, so there are no ratios\n";
    return 0;
  }
  for (const auto& [name, time] : reporter.times)
    if (name != "BaselineCopy") std::printf("ratio %s %.3f\n", name.c_str(), time / baseline);
  // The software arithmetic's cases against the same cases of the x87 build.
  const std::map<std::string, double> byName(reporter.times.begin(), reporter.times.end());
  for (const auto& [name, time] : byName)
    if (name.starts_with("Soft") && byName.contains(name.substr(4)))
      std::printf("soft/x87 %s %.3f\n", name.substr(4).c_str(), time / byName.at(name.substr(4)));
  return 0;
}
