// Letting pending messages be processed: everything queued is dispatched before the caller goes on.
#include "platform/ProcessMessages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

namespace platform {

namespace {

// Counts the events delivered during one pass; the dispatcher's own return value leaves out
// posted events on some platforms.
class DeliveryCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override {
    ++count;
    return false;
  }
};

}  // namespace

void ProcessMessages() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  DeliveryCounter counter;
  application->installEventFilter(&counter);
  do {
    counter.count = 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } while (counter.count > 0);
  application->removeEventFilter(&counter);
}

}  // namespace platform
