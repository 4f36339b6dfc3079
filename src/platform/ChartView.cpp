// The chart surface inside the viewport: keeps the visible part of the last presented chart.
#include "platform/ChartView.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  // Every visible pixel is painted by paintEvent, so the panel beneath need not be.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QRect ChartView::VisibleRect() const {
  if (!parentWidget()) return rect();
  return rect() & QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
}

void ChartView::Present(const QImage& chart) {
  const QRect visible = VisibleRect();
  shown_ = chart.copy(visible).convertToFormat(QImage::Format_RGB32);
  shownAt_ = visible.topLeft();
  // Painted before Present returns, like a copy straight to the screen; a view that is not
  // shown yet paints the kept copy when it first appears.
  repaint(visible);
}

void ChartView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (shown_.isNull()) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  painter.drawImage(shownAt_, shown_);
}

}  // namespace platform
