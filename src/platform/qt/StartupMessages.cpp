// Qt's messages held back while the application object is built, from whichever thread they come.
#include "platform/qt/StartupMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform::qt {

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

std::mutex heldLock;
bool holding = false;                        // guarded by heldLock
QtMessageHandler previousHandler = nullptr;  // guarded by heldLock
std::vector<HeldMessage> heldMessages;       // guarded by heldLock

void Forward(QtMessageHandler handler, QtMsgType type, const char* category, const QString& text) {
  const QMessageLogContext context(nullptr, 0, nullptr, category);
  if (handler) handler(type, context, text);
}

[[noreturn]] void EndOnFatalMessage(const QString& text) {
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

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) EndOnFatalMessage(text);
  std::lock_guard lock(heldLock);
  // A thread may still run this handler after the release has begun; the release forwards
  // under the same lock, so such a message comes after the held ones.
  if (!holding) {
    Forward(previousHandler, type, context.category, text);
    return;
  }
  heldMessages.push_back({type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

}  // namespace

void HoldStartupMessages() {
  std::lock_guard lock(heldLock);
  holding = true;
  heldMessages.clear();
  previousHandler = qInstallMessageHandler(HoldStartupMessage);
}

void ReleaseStartupMessages() {
  QtMessageHandler previous = nullptr;
  {
    std::lock_guard lock(heldLock);
    holding = false;
    previous = previousHandler;
    for (const HeldMessage& message : heldMessages)
      Forward(previous, message.type, message.category.isEmpty() ? nullptr : message.category.constData(),
              message.text);
    heldMessages.clear();
  }
  qInstallMessageHandler(previous);
}

}  // namespace platform::qt
