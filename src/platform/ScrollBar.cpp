// A horizontal slider with a range, a position and a change event that fires only on real changes.
#include "platform/ScrollBar.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "platform/Application.h"

namespace platform {

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setSingleStep(kSmallChange);
  setPageStep(kLargeChange);
  // QScrollBar inverts its controls by default, which turns the left arrow key into a
  // step to the right on a horizontal bar.
  setInvertedControls(false);
  setFocusPolicy(Qt::StrongFocus);
  // valueChanged is emitted synchronously and only when the stored value differs, whether
  // the change comes from a scroll action, from tracking the dragged thumb or from setValue.
  connect(this, &QAbstractSlider::valueChanged, this, [this] {
    if (OnChange) RunHandler(OnChange);
  });
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  // Qt maps Up/Down and Page Up/Page Down by the vertical convention (up = larger); a
  // horizontal slider steps to the left on Left, Up and Page Up, as its lowest value lies left.
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  triggerAction(action);
  event->accept();
}

void ScrollBar::wheelEvent(QWheelEvent* event) {
  // The sliders answer only to their keys, buttons, trough and thumb; the wheel goes on to
  // the scrolling client area.
  event->ignore();
}

}  // namespace platform
