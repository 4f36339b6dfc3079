// The Qt backend's horizontal slider: a range, a position and a change event that fires only on real changes.
#pragma once

#include <functional>

#include <QScrollBar>
#include <QStyle>

#include "platform/ScrollBar.h"

namespace platform::qt {

// Every request (arrow keys, arrow buttons, trough clicks, Page Up/Down, Home/End, dragging
// the thumb, or a position set from code) is limited to Min..Max and then applied; OnChange
// runs before the request returns, and only when the position really moved.
//
// Only the left button acts. Held in the trough, it pages by exactly LargeChange, again and
// again, until the thumb reaches the pointer; no button jumps to the place of the click. The
// slider draws dark arrows and a dark thumb on a light trough, so that a projected picture
// still shows them, and marks the keyboard focus with a blue thumb inside a dotted frame.
class ScrollBarWidget : public QScrollBar {
 public:
  explicit ScrollBarWidget(QWidget* parent);

  void SetRange(int min, int max) { setRange(min, max); }
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  void SetPosition(int position) { setValue(position); }

  // The part of the slider (arrow button, trough left or right of the thumb, thumb) at a point.
  QStyle::SubControl PartAt(QPoint point) const;

  std::function<void()> OnChange;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QPoint pointer_;  // where the held button was pressed or last moved to
};

}  // namespace platform::qt
