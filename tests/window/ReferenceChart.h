// A chart of its own for given controls, composed by one fresh refresh sequence: what the
// viewport must show. Shared by the window tests and the monkey test.
#pragma once

#include <cstdint>

#include <QImage>

#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/ChartBitmap.h"
#include "chart/ChartHost.h"
#include "chart/Viewport.h"

namespace window_test {

class ReferenceChart : public chart::ChartHost {
 public:
  ReferenceChart(const model::SliderPositions& positions, bool model, bool overlay)
      : positions_(positions), model_(model), overlay_(overlay), chart_(*this, White(), Orbits()) {
    chart_.CreateChartBitmap();
    chart_.RefreshSequence();
  }

  // Row y (0..569) of the region x 180..979, y 30..599.
  const std::uint32_t* VisibleRow(int y) const {
    const chart::ChartBitmap& bitmap = chart_.Bitmap();
    return bitmap.Pixels() + static_cast<std::size_t>(chart::kViewportTop + y) * bitmap.Width() + chart::kViewportLeft;
  }

  // The region x 180..979, y 30..599 of the bitmap.
  QImage VisibleRegion() const {
    const chart::ChartBitmap& bitmap = chart_.Bitmap();
    const QImage whole(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                       bitmap.Width() * 4, QImage::Format_RGB32);
    return whole.copy(chart::kViewportLeft, chart::kViewportTop, chart::kViewportWidth, chart::kViewportHeight);
  }

  bool Matches(const model::SliderPositions& positions, bool model, bool overlay) const {
    return positions == positions_ && model == model_ && overlay == overlay_;
  }

  model::SliderPositions SliderPositions() const override { return positions_; }
  bool ModelChecked() const override { return model_; }
  bool OverlayChecked() const override { return overlay_; }
  char DecimalSeparator() const override { return '.'; }
  void ShowElementTexts(const model::ElementTexts&) override {}
  void PresentChart(const chart::ChartBitmap&) override {}

  static const chart::Picture& White() {
    static const chart::Picture picture = assets::WhiteBackground();
    return picture;
  }
  static const chart::Picture& Orbits() {
    static const chart::Picture picture = assets::ObservedOrbits();
    return picture;
  }

 private:
  model::SliderPositions positions_;
  bool model_, overlay_;
  chart::Chart chart_;
};

}  // namespace window_test
