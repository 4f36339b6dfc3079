// The Qt backend's chart surface inside the viewport: keeps the visible part of the last presented chart.
#include "platform/qt/ChartViewWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <utility>

#include "chart/ChartBitmap.h"
#include "platform/ChartView.h"
#include "platform/qt/NativeControl.h"

namespace platform {

namespace qt {

ChartViewWidget::ChartViewWidget(QWidget* parent) : QWidget(parent) {
  // Every visible pixel is painted by paintEvent, so the panel beneath need not be.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QRect ChartViewWidget::VisibleRect() const {
  if (!parentWidget()) return rect();
  return rect() & QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
}

void ChartViewWidget::Present(const QImage& chart) {
  const QRect visible = VisibleRect();
  shown_ = chart.copy(visible).convertToFormat(QImage::Format_RGB32);
  shownAt_ = visible.topLeft();
  // Painted before Present returns, like a copy straight to the screen; a view that is not
  // shown yet paints the kept copy when it first appears.
  repaint(visible);
}

void ChartViewWidget::SetOverlay(chart::Overlay overlay) {
  if (overlay == overlay_) return;
  overlay_ = std::move(overlay);
  // Painted with the next present, or with the next round of the message loop.
  update(VisibleRect());
}

void ChartViewWidget::PaintOverlay(QPainter& painter) const {
  if (overlay_.empty()) return;
  // Shapes, unlike the chart, are smoothed: their edges fall between chart pixels, and on a
  // scaled screen between screen pixels. A chart pixel's centre lies half a pixel into it.
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto at = [](const chart::OverlayPoint& p) { return QPointF(p.x + 0.5, p.y + 0.5); };
  for (const chart::OverlayShape& shape : overlay_) {
    const QColor colour = QColorOf(shape.colour);
    switch (shape.kind) {
      case chart::OverlayShape::Kind::Line:
        if (shape.points.size() < 2) break;
        painter.setPen(QPen(colour, shape.width, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(at(shape.points[0]), at(shape.points[1]));
        break;
      case chart::OverlayShape::Kind::Ring:
        if (shape.points.empty()) break;
        painter.setPen(QPen(colour, shape.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(shape.points[0]), shape.radius, shape.radius);
        break;
      case chart::OverlayShape::Kind::Polygon: {
        QPolygonF polygon;
        for (const chart::OverlayPoint& p : shape.points) polygon << at(p);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(polygon);
        break;
      }
    }
  }
}

void ChartViewWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (shown_.isNull()) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  // On a screen with more than one device pixel per layout pixel (a desktop scaled to 150 or
  // 200 per cent) the painter enlarges the copy. Each screen pixel then takes the colour of the
  // one chart pixel beneath it: smoothing would blend neighbours into colours the chart does not
  // have and soften its one-pixel lines. The copy keeps a device pixel ratio of 1, so that it is
  // laid out in layout pixels, one chart pixel each, whatever the screen.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(shownAt_, shown_.size()), shown_);
  PaintOverlay(painter);
}

}  // namespace qt

ChartView::ChartView(Control& parent) : Control(qt::MakeNative(new qt::ChartViewWidget(qt::ChildrenOf(parent)))) {}

void ChartView::Present(const chart::ChartBitmap& bitmap) {
  // The bitmap's pixels as they are, without a copy: the view copies only its visible part.
  const QImage whole(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                     bitmap.Width() * 4, QImage::Format_RGB32);
  qt::WidgetAs<qt::ChartViewWidget>(*this)->Present(whole);
}

void ChartView::SetOverlay(chart::Overlay overlay) {
  qt::WidgetAs<qt::ChartViewWidget>(*this)->SetOverlay(std::move(overlay));
}

}  // namespace platform
