// The application object: one look on every desktop, errors of a handler shown in a message box.
#include "platform/Application.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// While the application object is built, Qt's messages are held back: if the platform
// cannot be initialized, Qt would print several lines and abort; we print one and exit.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    if (text.contains(QLatin1String("platform plugin"))) {
      const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
      const QByteArray display = qgetenv("DISPLAY");
      if (!platform.isEmpty())
        std::fprintf(stderr, "vorkan-ellipse: cannot start the window system \"%s\" named by QT_QPA_PLATFORM.\n",
                     platform.constData());
      else
        std::fprintf(stderr,
                     "vorkan-ellipse: cannot open the display%s%s; start it from a desktop session or under xvfb-run.\n",
                     display.isEmpty() ? "" : " ", display.constData());
    } else {
      std::fprintf(stderr, "vorkan-ellipse: %s\n", qPrintable(text.section(QLatin1Char('\n'), 0, 0)));
    }
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  heldMessages.push_back({type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

int& HoldMessagesWhileStarting(int& argc) {
  previousHandler = qInstallMessageHandler(HoldStartupMessage);
  return argc;
}

void ReleaseStartupMessages() {
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& message : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     message.category.isEmpty() ? nullptr : message.category.constData());
    if (previousHandler) previousHandler(message.type, context, message.text);
  }
  heldMessages.clear();
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(HoldMessagesWhileStarting(argc), argv) {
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
