// The Qt backend's chart surface inside the viewport: keeps the visible part of the last presented chart.
#pragma once

#include <QImage>
#include <QWidget>

#include "chart/OverlayShape.h"

class QPainter;

namespace platform::qt {

// Placed at a negative offset in its parent, the view shows only the part of the chart that
// the parent's rectangle lets through. Presenting is the only way a chart reaches it; it
// keeps a copy of that visible part so that a repaint by the window system shows the same
// chart again, with the overlay's shapes above it. Before the first present it shows white.
// On a high-resolution screen each chart pixel covers a block of screen pixels of its own
// colour, never a blend of its neighbours.
class ChartViewWidget : public QWidget {
 public:
  explicit ChartViewWidget(QWidget* parent);

  // Copies the visible part of the chart (0xFFRRGGBB pixels) and paints it at once.
  void Present(const QImage& chart);

  // Shapes drawn above the kept chart at every paint, in chart pixels.
  void SetOverlay(chart::Overlay overlay);

  // The view's rectangle as far as its parent shows it, in the view's coordinates.
  QRect VisibleRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintOverlay(QPainter& painter) const;

  QImage shown_;  // the visible part of the last presented chart
  QPoint shownAt_;
  chart::Overlay overlay_;
};

}  // namespace platform::qt
