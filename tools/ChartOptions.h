// Command-line options of vorkan-chart, parsed without side effects so they test on their own.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/ObservedColour.h"
#include "model/SliderPositions.h"

namespace tools {

// A bad command line; what() is the one line the program prints before exiting with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChartOptions {
  bool help = false;
  bool json = false;
  model::SliderPositions positions = model::kDesignPositions;
  bool positionsGiven = false;  // with --fit, the positions are its start
  char decimalSeparator = ',';
  std::optional<std::string> pngPath;  // kStandardOutputName: the PNG goes to standard output
  bool viewport = false;               // the PNG holds only the region the window shows
  bool model = true;     // "Modell-Ellipse"
  bool overlay = false;  // "Vorkan-Ellipsen"
  std::optional<analysis::ObservedColour> score;  // how well the positions cover this observed ellipse
  std::optional<analysis::ObservedColour> fit;    // find the positions that cover it best
  std::optional<int> task;                         // an exercise: its positions, key and worksheet
};

// As a --png file name: standard output, as command-line programs read "-".
inline constexpr const char* kStandardOutputName = "-";

// Throws UsageError naming what is wrong and what is allowed.
ChartOptions ParseChartOptions(const std::vector<std::string>& arguments);

// Strict parsing of "E,A,W,I,N" into positions within the sliders' ranges: each an optional
// '-' followed by digits.
model::SliderPositions ParsePositions(const std::string& text);

extern const char* const kChartUsage;

}  // namespace tools
