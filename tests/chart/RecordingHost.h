// A stand-in for the window in chart tests: fixed controls, presents counted and captured.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/ChartBitmap.h"
#include "chart/ChartHost.h"

namespace chart {

class RecordingHost : public ChartHost {
 public:
  model::SliderPositions positions = model::kDesignPositions;
  bool modelChecked = true;
  bool overlayChecked = false;
  char separator = ',';

  int presents = 0;
  std::vector<std::uint32_t> presented;  // the pixels of the last present
  model::ElementTexts texts;

  model::SliderPositions SliderPositions() const override { return positions; }
  bool ModelChecked() const override { return modelChecked; }
  bool OverlayChecked() const override { return overlayChecked; }
  char DecimalSeparator() const override { return separator; }
  void ShowElementTexts(const model::ElementTexts& shown) override { texts = shown; }
  void PresentChart(const ChartBitmap& bitmap) override {
    ++presents;
    presented.assign(bitmap.Pixels(), bitmap.Pixels() + bitmap.Width() * bitmap.Height());
  }
};

}  // namespace chart
