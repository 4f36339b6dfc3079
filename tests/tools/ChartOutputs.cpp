// chart_outputs: what vorkan-chart prints and draws for many positions, in one process, so that
// two builds (x87 and software arithmetic, x86-64 and ARM64) can be compared tuple for tuple.
//
//   chart_outputs --random N         N random position tuples, one a line, the same everywhere
//   chart_outputs [--png-every K]    reads tuples ("591,270,0,550,0"), one a line, and writes
//
// for each tuple the line "positions E,A,W,I,N", then the document `vorkan-chart --json
// --positions E,A,W,I,N` prints, then one line for each of the four check states:
//
//   model on overlay off: chart 9f3a... png 27616 51c0...
//
// with the digest of the chart bitmap's pixels and, for the first tuple and every K-th after
// it (K = 1 by default: all), the size and digest of the PNG file that `vorkan-chart --png -
// --positions E,A,W,I,N --model on --overlay off` writes. Exit status 2 for a bad line.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ChartOptions.h"
#include "ChartOutput.h"
#include "Digest.h"
#include "model/SliderPositions.h"

namespace {

// SplitMix64: a fixed sequence of 64-bit words from a fixed seed, on every machine.
class Draws {
 public:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_ = 13;
};

int PrintRandomTuples(long count) {
  Draws draws;
  for (long n = 0; n < count; ++n) {
    std::string line;
    for (const model::SliderRange& range : model::kSliderRanges) {
      const auto span = static_cast<std::uint64_t>(range.Max - range.Min + 1);
      if (!line.empty()) line += ',';
      line += std::to_string(range.Min + static_cast<int>(draws.Next() % span));
    }
    std::cout << line << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}

int PrintOutputs(long pngEvery) {
  std::string line;
  long tuple = 0;
  while (std::getline(std::cin, line)) {
    tools::ChartOptions options;
    try {
      options.positions = tools::ParsePositions(line);
    } catch (const tools::UsageError& error) {
      std::cerr << "chart_outputs: " << error.what() << '\n';
      return 2;
    }
    options.json = true;
    std::cout << "positions " << line << '\n' << tools::ChartJsonText(options, {});
    const bool png = tuple++ % pngEvery == 0;
    for (const bool modelOn : {true, false})
      for (const bool overlayOn : {true, false}) {
        options.model = modelOn;
        options.overlay = overlayOn;
        const tools::ComposedChart chart(options);
        const chart::ChartBitmap& bitmap = chart.Bitmap();
        std::cout << "model " << (modelOn ? "on" : "off") << " overlay " << (overlayOn ? "on" : "off") << ": chart "
                  << testing_digest::Hex(testing_digest::OfPixels(
                         {bitmap.Pixels(), static_cast<std::size_t>(bitmap.Width()) * bitmap.Height()}));
        if (png) {
          const std::vector<std::uint8_t> bytes = chart.Png();
          std::cout << " png " << bytes.size() << ' ' << testing_digest::Hex(testing_digest::OfBytes(bytes));
        }
        std::cout << '\n';
      }
  }
  return std::cout.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string option = argc > 1 ? argv[1] : "";
  const long value = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
  if (argc == 3 && option == "--random" && value >= 0) return PrintRandomTuples(value);
  if (argc == 3 && option == "--png-every" && value > 0) return PrintOutputs(value);
  if (argc == 1) return PrintOutputs(1);
  std::cerr << "usage: chart_outputs --random N | chart_outputs [--png-every K] < tuples\n";
  return 2;
}
