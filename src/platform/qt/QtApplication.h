// The Qt backend's application object: one look on every desktop, errors of a handler shown in a message box.
#pragma once

#include <exception>
#include <functional>

#include <QApplication>
#include <QTranslator>

#include "platform/qt/DoubleClickGuard.h"

namespace platform::qt {

// An error thrown by a handler, or anywhere in the delivery of an event, ends that delivery;
// the application shows its message in a box with an error icon, titled with the
// application's name, and goes on with the next event. A display that cannot be opened ends
// the program with one line on stderr instead of the toolkit's abort. QT_SCALE_FACTOR is
// limited to the supported scales before the toolkit reads it. The second click of a double
// click reaches only the control that took the first.
class QtApplication : public QApplication {
 public:
  QtApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QTranslator toolkitTexts_;
  DoubleClickGuard doubleClicks_;
};

// Runs one of the window's event handlers. An error it throws ends the handler here, before
// it can unwind through the toolkit's own frames, which are not built to be unwound (they
// leak the event being delivered); the box then shows the error after the event.
void RunHandler(const std::function<void()>& handler);

// The text the box shows for an error.
QString ExceptionMessage(std::exception_ptr error);

}  // namespace platform::qt
