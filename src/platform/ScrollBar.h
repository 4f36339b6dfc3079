// A horizontal slider with a range, a position and a change event that fires only on real changes.
#pragma once

#include <functional>

#include <QScrollBar>

namespace platform {

// Every request (arrow keys, arrow buttons, trough clicks, Page Up/Down, Home/End, dragging
// the thumb, or a position set from code) is limited to Min..Max and then applied; OnChange
// runs before the request returns, and only when the position really moved.
class ScrollBar : public QScrollBar {
 public:
  static constexpr int kSmallChange = 1;
  static constexpr int kLargeChange = 10;

  explicit ScrollBar(QWidget* parent);

  void SetRange(int min, int max) { setRange(min, max); }
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  void SetPosition(int position) { setValue(position); }

  std::function<void()> OnChange;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace platform
