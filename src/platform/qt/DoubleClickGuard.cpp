// The second click of a double click goes only to the control that took the first one.
#include "platform/qt/DoubleClickGuard.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform::qt {

bool DoubleClickGuard::Swallows(QObject* receiver, const QEvent* event) {
  // The window itself (a QWindow) sees the same input before its widgets do; only the
  // delivery to a control counts.
  if (!receiver->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // A new press of a button begins a click of its own, whose release must pass even if
      // the release of a double click held back before never came.
      pressed_ = static_cast<QWidget*>(receiver);
      heldButtons_ &= ~static_cast<const QMouseEvent*>(event)->button();
      return false;
    case QEvent::MouseButtonDblClick: {
      const int button = static_cast<const QMouseEvent*>(event)->button();
      // The pointer is a QPointer: a control deleted by its own click counts as another one.
      if (receiver == pressed_.data()) return false;
      heldButtons_ |= button;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const int button = static_cast<const QMouseEvent*>(event)->button();
      if (!(heldButtons_ & button)) return false;
      heldButtons_ &= ~button;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform::qt
