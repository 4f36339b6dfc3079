// The second click of a double click goes only to the control that took the first one.
#pragma once

#include <QPointer>

class QEvent;
class QObject;
class QWidget;

namespace platform::qt {

// A first click may hide a panel and uncover another control under the pointer ("Tipp
// schließen" lies exactly over "Ende"); the window system still reports the second click as
// a double click, which Qt delivers to whatever lies under the pointer now. Told of every
// mouse event before it is delivered, the guard remembers which control took the last press
// and holds back a double click, and the release that ends it, meant for another one. A
// double click on the same control, and every single click, pass unchanged.
class DoubleClickGuard {
 public:
  // Whether the event, about to be delivered to the receiver, is to be dropped.
  bool Swallows(QObject* receiver, const QEvent* event);

 private:
  QPointer<QWidget> pressed_;  // the control that took the last press
  int heldButtons_ = 0;        // buttons whose release goes with a double click held back
};

}  // namespace platform::qt
