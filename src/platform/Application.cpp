// The application object: one look on every desktop, errors of a handler shown in a message box.
#include "platform/Application.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QStyleFactory>
#include <stdexcept>

#include "platform/ScaleFactor.h"
#include "platform/StartupMessages.h"

namespace platform {

namespace {

// Runs before the toolkit's application object is built, which is when it reads the
// environment and starts its threads.
int& PrepareStart(int& argc) {
  LimitScaleFactor();
  HoldStartupMessages();
  return argc;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(PrepareStart(argc), argv) {
  ReleaseStartupMessages();
  // The same widget look, and the same behaviour of scroll bar troughs, on every desktop.
  setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The toolkit's own texts (the sliders' context menu, the buttons of a message box) in
  // German like the rest of the window; without Debian's translation package they stay English.
  if (toolkitTexts_.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&toolkitTexts_);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (doubleClicks_.Swallows(receiver, event)) {
    event->accept();
    return true;
  }
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowException(std::current_exception());
    return false;
  }
}

QString ExceptionMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unbekannter Fehler");
  }
}

void ShowException(std::exception_ptr error) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), ExceptionMessage(error),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowExceptionLater(std::current_exception());
  }
}

void ShowExceptionLater(std::exception_ptr error) {
  QMetaObject::invokeMethod(qApp, [error] { ShowException(error); }, Qt::QueuedConnection);
}

}  // namespace platform
