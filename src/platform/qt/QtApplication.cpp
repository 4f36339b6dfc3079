// The Qt backend's application object: one look on every desktop, errors of a handler shown in a message box.
#include "platform/qt/QtApplication.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QStyleFactory>
#include <QThread>
#include <algorithm>
#include <deque>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/qt/NativeControl.h"
#include "platform/qt/ScaleFactor.h"
#include "platform/qt/StartupMessages.h"

namespace platform {

struct NativeApplication {
  NativeApplication(int& argc, char** argv) : application(argc, argv) {}
  qt::QtApplication application;
};

namespace qt {

namespace {

// Runs before the toolkit's application object is built, which is when it reads the
// environment and starts its threads.
int& PrepareStart(int& argc) {
  LimitScaleFactor();
  HoldStartupMessages();
  return argc;
}

// The boxes for errors: the one shown now, and the messages waiting behind it. Only the GUI
// thread touches them.
struct ErrorBoxes {
  bool showing = false;
  bool scheduled = false;
  QString shown;
  std::deque<QString> waiting;
};

ErrorBoxes& Boxes() {
  static ErrorBoxes boxes;
  return boxes;
}

void ShowNextBox();

void ScheduleNextBox() {
  ErrorBoxes& boxes = Boxes();
  if (boxes.scheduled || !qApp) return;
  boxes.scheduled = true;
  QMetaObject::invokeMethod(qApp, &ShowNextBox, Qt::QueuedConnection);
}

void ShowNextBox() {
  ErrorBoxes& boxes = Boxes();
  boxes.scheduled = false;
  if (boxes.showing || boxes.waiting.empty()) return;
  boxes.showing = true;
  boxes.shown = boxes.waiting.front();
  boxes.waiting.pop_front();
  {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), boxes.shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
  }
  boxes.showing = false;
  boxes.shown.clear();
  if (!boxes.waiting.empty()) ScheduleNextBox();
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv) : QApplication(PrepareStart(argc), argv) {
  ReleaseStartupMessages();
  // The same widget look, and the same behaviour of scroll bar troughs, on every desktop.
  setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The toolkit's own texts (the sliders' context menu, the buttons of a message box) in
  // German like the rest of the window; without Debian's translation package they stay English.
  if (toolkitTexts_.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&toolkitTexts_);
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
  if (doubleClicks_.Swallows(receiver, event)) {
    event->accept();
    return true;
  }
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // Not shown here, inside the delivery: a modal box would run the event loop, whose next
    // repaint may fail again and open a box inside this one.
    ShowExceptionLater(std::current_exception());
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

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowExceptionLater(std::current_exception());
  }
}

}  // namespace qt

void ShowExceptionLater(std::exception_ptr error) {
  if (!qApp) return;
  // notify delivers the events of every thread; the boxes belong to the GUI thread.
  if (QThread::currentThread() != qApp->thread()) {
    QMetaObject::invokeMethod(qApp, [error] { ShowExceptionLater(error); }, Qt::QueuedConnection);
    return;
  }
  qt::ErrorBoxes& boxes = qt::Boxes();
  const QString message = qt::ExceptionMessage(error);
  if ((boxes.showing && boxes.shown == message) ||
      std::find(boxes.waiting.begin(), boxes.waiting.end(), message) != boxes.waiting.end())
    return;
  boxes.waiting.push_back(message);
  if (!boxes.showing) qt::ScheduleNextBox();
}

void Application::SetDesktopFileName(std::string_view id) { QGuiApplication::setDesktopFileName(qt::QStringOf(id)); }

Application::Application(int& argc, char** argv) : native_(std::make_unique<NativeApplication>(argc, argv)) {}

Application::~Application() = default;

int Application::Run() { return QApplication::exec(); }

}  // namespace platform
