// The chart of one window: the bitmap, the current elements, and the procedures that compose it.
#pragma once

#include <memory>

#include "chart/ChartBitmap.h"
#include "chart/ChartHost.h"
#include "chart/Picture.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace chart::inline VORKAN_ARITHMETIC {

class Chart {
 public:
  // The pictures must outlive the chart; they are copied from, never changed.
  Chart(ChartHost& host, const Picture& whiteBackground, const Picture& observedOrbits);

  // The window's creation makes the bitmap (white); it is released only when nothing can
  // use it any more. Without a bitmap the drawing procedures do nothing.
  void CreateChartBitmap();
  void ReleaseChartBitmap();
  bool HasChartBitmap() const { return bitmap_ != nullptr; }  // a seam: tests see "Ende" release it
  const ChartBitmap& Bitmap() const { return *bitmap_; }

  // The procedures the window runs; each tells the host its name as it begins.

  // Slider positions -> OrbitElements and the texts of Edit1 to Edit5.
  void ReadElements();

  // Composes the whole chart for the current controls and presents it. It begins with
  // ReadElements and ShowOverlayOnly of its own, which it does not report.
  void RedrawChart();

  // With the model off: the white chart or the observed orbits alone, presented.
  // With the model on: nothing.
  void ShowOverlayOnly();

  // ReadElements, RedrawChart, ShowOverlayOnly: what every slider change runs.
  void RefreshSequence();

  // A seam: only tests read the origin the last composition used.
  const model::TChartOrigin& ChartOrigin() const { return origin_; }

 private:
  void Read();
  void ComposeChart();
  void LayOverlayOnly();
  void PresentChart();
  void DrawOrbitalPlane();

  ChartHost& host_;
  const Picture& whiteBackground_;
  const Picture& observedOrbits_;
  std::unique_ptr<ChartBitmap> bitmap_;

  model::TOrbitElements elements_;
  model::TChartOrigin origin_;
};

}  // namespace chart
