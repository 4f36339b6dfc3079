// Composing the chart: the refresh procedures over the bitmap and the current elements.
#include "chart/Chart.h"

#include "chart/OrbitalPlane.h"
#include "chart/StarMarker.h"
#include "model/ChartGeometry.h"

namespace chart::inline VORKAN_ARITHMETIC {

Chart::Chart(ChartHost& host, const Picture& whiteBackground, const Picture& observedOrbits)
    : host_(host), whiteBackground_(whiteBackground), observedOrbits_(observedOrbits) {}

void Chart::CreateChartBitmap() {
  bitmap_ = std::make_unique<ChartBitmap>(kChartWidth, kChartHeight);
}

void Chart::ReleaseChartBitmap() {
  bitmap_.reset();
}

void Chart::ReadElements() {
  host_.ChartProcedure("ReadElements");
  Read();
}

void Chart::RedrawChart() {
  host_.ChartProcedure("RedrawChart");
  ComposeChart();
}

void Chart::ShowOverlayOnly() {
  host_.ChartProcedure("ShowOverlayOnly");
  LayOverlayOnly();
}

void Chart::Read() {
  const model::SliderPositions positions = host_.SliderPositions();
  elements_ = model::ElementsFromPositions(positions);
  host_.ShowElementTexts(model::ElementTextsFor(positions, elements_, host_.DecimalSeparator()));
}

void Chart::PresentChart() {
  host_.ChartProcedure("PresentChart");
  host_.PresentChart(*bitmap_);
}

void Chart::LayOverlayOnly() {
  if (!bitmap_ || host_.ModelChecked()) return;
  if (host_.OverlayChecked())
    bitmap_->DrawPicture(model::kObservedOrbitsLeft, model::kObservedOrbitsTop, observedOrbits_);
  else
    bitmap_->DrawPicture(0, 0, whiteBackground_);
  PresentChart();
}

void Chart::ComposeChart() {
  if (!bitmap_) return;
  Read();
  // With the model off this lays the background the composition draws on.
  LayOverlayOnly();

  const model::OrbitPixels orbit = model::ComputeOrbitPixels(elements_);
  origin_ = orbit.origin;

  ChartBitmap& bitmap = *bitmap_;
  // The current position is set before any background: laying a picture does not move it.
  bitmap.MoveTo(orbit.start.x, orbit.start.y);
  bitmap.SetPenColour(kNearBlack);
  bitmap.SetPenWidth(1);

  const bool modelShown = host_.ModelChecked();
  const bool overlayShown = host_.OverlayChecked();
  if (modelShown) bitmap.DrawPicture(0, 0, whiteBackground_);
  if (overlayShown) bitmap.DrawPicture(model::kObservedOrbitsLeft, model::kObservedOrbitsTop, observedOrbits_);

  // The first line goes to the start pixel itself and draws nothing; no line closes the
  // ellipse, so the last sample's pixel stays undrawn.
  for (const Pixel sample : orbit.samples) bitmap.LineTo(sample.x, sample.y);

  bitmap.MoveTo(orbit.apastron.x, orbit.apastron.y);
  bitmap.LineTo(orbit.periastron.x, orbit.periastron.y);

  // Black after red: at e = 0 both stand on the focus and black must win.
  DrawStarMarker(bitmap, orbit.centre.x, orbit.centre.y, kRed);
  DrawStarMarker(bitmap, model::kFocusX, model::kFocusY, kBlack);

  if (modelShown && !overlayShown) DrawOrbitalPlane();
  PresentChart();
}

void Chart::DrawOrbitalPlane() {
  DrawPlaneFrame(*bitmap_, ComputePlaneFrame(elements_));
  PresentChart();
}

void Chart::RefreshSequence() {
  ReadElements();
  RedrawChart();
  ShowOverlayOnly();
}

}  // namespace chart
