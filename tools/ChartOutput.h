// What vorkan-chart writes for its options: the JSON document and the composed chart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ChartOptions.h"
#include "analysis/Fit.h"
#include "analysis/StrokeScorer.h"
#include "chart/Chart.h"
#include "chart/ChartBitmap.h"
#include "model/SliderPositions.h"

namespace tools {

// What --score and --fit found, for the positions the output describes.
struct ChartFindings {
  std::optional<analysis::Score> score;
  std::optional<analysis::FitResult> fit;
  std::optional<model::SliderPositions> fitStart;
};

// The document --json prints for these options and findings, with its final newline.
std::string ChartJsonText(const ChartOptions& options, const ChartFindings& findings);

// The chart as one refresh of the window leaves it for the positions and check states of the
// options, composed on a fresh bitmap as the window's first refresh does.
class ComposedChart {
 public:
  explicit ComposedChart(const ChartOptions& options);
  ComposedChart(const ComposedChart&) = delete;
  ComposedChart& operator=(const ComposedChart&) = delete;

  const chart::ChartBitmap& Bitmap() const { return chart_.Bitmap(); }

  // The PNG file of the whole bitmap, or of the region the window shows with options.viewport.
  std::vector<std::uint8_t> Png() const;

 private:
  // The controls of the window, held still: the chart reads them as a refresh would.
  class FixedControls : public chart::ChartHost {
   public:
    explicit FixedControls(const ChartOptions& options) : options_(options) {}
    model::SliderPositions SliderPositions() const override { return options_.positions; }
    bool ModelChecked() const override { return options_.model; }
    bool OverlayChecked() const override { return options_.overlay; }
    char DecimalSeparator() const override { return options_.decimalSeparator; }
    void ShowElementTexts(const model::ElementTexts&) override {}
    void PresentChart(const chart::ChartBitmap&) override {}

   private:
    ChartOptions options_;
  };

  FixedControls controls_;
  bool viewport_;
  chart::Chart chart_;
};

}  // namespace tools
