// The application: errors of a handler become a message box, pending messages, the user's separator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/Locale.h"
#include "platform/ProcessMessages.h"
#include "platform/qt/ButtonWidget.h"
#include "platform/qt/PanelWidget.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/ScaleFactor.h"
#include "platform/qt/StartupMessages.h"

namespace {

struct BoxSeen {
  int count = 0;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Closes the next message box once it is open and notes what it showed.
void AnswerNextBox(BoxSeen& seen) {
  QMetaObject::invokeMethod(
      qApp,
      [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        ++seen.count;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        box->accept();
      },
      Qt::QueuedConnection);
}

TEST(ApplicationTest, AnErrorInAHandlerIsShownAndTheNextEventRuns) {
  QWidget window;
  auto* failing = new platform::qt::ButtonWidget(&window, QStringLiteral("failing"));
  auto* working = new platform::qt::ButtonWidget(&window, QStringLiteral("working"));
  working->move(0, 40);
  bool afterThrow = false;
  failing->OnClick = [&] {
    throw std::runtime_error("JPEG-Fehler #53");
    afterThrow = true;
  };
  int workingClicks = 0;
  working->OnClick = [&] { ++workingClicks; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  BoxSeen seen;
  QTest::mouseClick(failing, Qt::LeftButton);
  EXPECT_FALSE(afterThrow);
  EXPECT_FALSE(failing->isDown());  // the click itself went through to its end
  AnswerNextBox(seen);
  QCoreApplication::processEvents();
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.title, QGuiApplication::applicationDisplayName());
  EXPECT_EQ(seen.text, QStringLiteral("JPEG-Fehler #53"));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);

  QTest::mouseClick(working, Qt::LeftButton);
  EXPECT_EQ(workingClicks, 1);
  EXPECT_FALSE(failing->isDown());
}

// The second click of a double click acts only on the control that took the first: a panel
// hidden by the first click uncovers a button, which must not take the second. A double click
// on one control is still two clicks on it, and the next single click works as ever.
TEST(DoubleClickTest, TheSecondClickReachesOnlyTheControlOfTheFirst) {
  QWidget window;
  window.resize(300, 200);
  auto* below = new platform::qt::ButtonWidget(&window, QStringLiteral("Ende"));
  below->setGeometry(38, 80, 123, 25);
  auto* panel = new platform::qt::PanelWidget(&window, QColor(121, 121, 121));
  panel->setGeometry(0, 0, 209, 150);
  auto* above = new platform::qt::ButtonWidget(panel, QStringLiteral("Tipp schließen"));
  above->setGeometry(24, 80, 161, 25);
  auto* alone = new platform::qt::ButtonWidget(&window, QStringLiteral("Tipp"));
  alone->setGeometry(220, 80, 60, 25);
  int belowClicks = 0, aboveClicks = 0, aloneClicks = 0;
  below->OnClick = [&] { ++belowClicks; };
  above->OnClick = [&] {
    ++aboveClicks;
    panel->hide();
  };
  alone->OnClick = [&] { ++aloneClicks; };
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const QPoint overBoth(100, 92);
  ASSERT_EQ(window.childAt(overBoth), above);

  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, overBoth);
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0) << "the uncovered button took the second click";
  EXPECT_FALSE(below->isDown());

  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 92));
  EXPECT_EQ(aloneClicks, 2);

  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, overBoth);
  EXPECT_EQ(belowClicks, 1);
}

// A widget whose every paint fails, as a broken picture would.
class FailingPainter : public QWidget {
 public:
  explicit FailingPainter(QWidget* parent) : QWidget(parent) {}
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    ++paints;
    throw std::runtime_error("Bild kaputt");
  }
};

// Notes every message box that opens, how many were open at once, and closes each as soon as
// its own loop runs; while it is open the failing widget is repainted, so that its error
// comes again inside the box's loop.
class BoxWatcher : public QObject {
 public:
  explicit BoxWatcher(QWidget* repaintWhileOpen) : repaint_(repaintWhileOpen) { qApp->installEventFilter(this); }
  ~BoxWatcher() override { qApp->removeEventFilter(this); }

  int opened = 0;
  int mostOpenAtOnce = 0;
  std::vector<QString> texts;
  QThread* boxThread = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box || event->type() != QEvent::Show) return false;
    ++opened;
    texts.push_back(box->text());
    boxThread = QThread::currentThread();
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) open += qobject_cast<QMessageBox*>(w) && w->isVisible();
    mostOpenAtOnce = std::max(mostOpenAtOnce, open);
    QPointer<QMessageBox> guarded = box;
    QMetaObject::invokeMethod(
        qApp,
        [this, guarded] {
          if (repaint_ && opened < 5) {
            repaint_->repaint();
            platform::ProcessMessages();
          }
          if (guarded) guarded->accept();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget* repaint_;
};

// An error in the delivery of an event (here a paint) is shown as the handlers' errors are:
// after the event, one box at a time. A box opened inside the delivery would run the event
// loop, repaint, fail again and open the next box inside itself, without end.
TEST(ApplicationTest, AnErrorThatRecursOnEveryPaintShowsOneBoxAtATime) {
  QWidget window;
  window.resize(100, 100);
  auto* failing = new FailingPainter(&window);
  failing->resize(50, 50);
  BoxWatcher watcher(failing);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int k = 0; k < 20 && watcher.opened < 3; ++k) {
    failing->update();
    QTest::qWait(20);
  }
  window.hide();
  QTest::qWait(20);
  EXPECT_GE(failing->paints, 3);
  EXPECT_GE(watcher.opened, 1);
  EXPECT_EQ(watcher.mostOpenAtOnce, 1);
  for (const QString& text : watcher.texts) EXPECT_EQ(text, QStringLiteral("Bild kaputt"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// An object whose events of one kind fail, and that records the order of what it sees.
class FailingReceiver : public QObject {
 public:
  std::vector<std::string>* order = nullptr;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User + 1) {
      order->push_back("failing event");
      throw std::runtime_error("Ereignis kaputt");
    }
    if (event->type() == QEvent::User + 2) {
      order->push_back("next event");
      return true;
    }
    return QObject::event(event);
  }
};

TEST(ApplicationTest, AnErrorInTheDeliveryOfAnEventLetsTheNextEventRunBeforeItsBox) {
  std::vector<std::string> order;
  FailingReceiver receiver;
  receiver.order = &order;
  struct Recorder : QObject {
    std::vector<std::string>* order = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) {
        order->push_back("box");
        auto* box = static_cast<QMessageBox*>(watched);
        QMetaObject::invokeMethod(qApp, [box] { box->accept(); }, Qt::QueuedConnection);
      }
      return false;
    }
  } boxes;
  boxes.order = &order;
  qApp->installEventFilter(&boxes);
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 2)));
  platform::ProcessMessages();
  qApp->removeEventFilter(&boxes);
  EXPECT_EQ(order, (std::vector<std::string>{"failing event", "next event", "box"}));
}

// An event that fails in another thread's loop is shown all the same, by the GUI thread,
// which alone may open a box.
TEST(ApplicationTest, AnErrorInAnotherThreadIsShownByTheGuiThread) {
  std::vector<std::string> order;
  FailingReceiver receiver;
  receiver.order = &order;
  QThread worker;
  receiver.moveToThread(&worker);
  BoxWatcher watcher(nullptr);  // closes the box from inside its own loop
  worker.start();
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(QEvent::User + 1)));
  // The failure reaches the GUI thread as a queued call, and the box opens there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.opened == 1; }, 3000));
  worker.quit();
  worker.wait();
  EXPECT_EQ(order, std::vector<std::string>{"failing event"});
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_EQ(watcher.texts.front(), QStringLiteral("Ereignis kaputt"));
  EXPECT_EQ(watcher.boxThread, qApp->thread());
}

// Qt's threads may log while the application object is built; none of their messages is lost.
std::atomic<int> forwardedMessages{0};
std::mutex forwardedLock;
std::set<std::string> forwardedTexts;

void CountMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& text) {
  ++forwardedMessages;
  std::lock_guard lock(forwardedLock);
  forwardedTexts.insert(text.toStdString());
}

TEST(StartupMessagesTest, MessagesFromManyThreadsAreAllHeldAndPassedOn) {
  constexpr int kThreads = 8, kMessages = 10000;
  const QtMessageHandler before = qInstallMessageHandler(CountMessage);
  forwardedMessages = 0;
  forwardedTexts.clear();
  platform::qt::HoldStartupMessages();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int m = 0; m < kMessages; ++m) qInfo("thread %d message %d", t, m);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(forwardedMessages.load(), 0) << "held back until the release";
  platform::qt::ReleaseStartupMessages();
  qInfo("after the release");
  qInstallMessageHandler(before);
  EXPECT_EQ(forwardedMessages.load(), kThreads * kMessages + 1);
  EXPECT_EQ(forwardedTexts.size(), static_cast<std::size_t>(kThreads * kMessages + 1));
}

TEST(ScaleFactorTest, OutsideOneToFourTheNearestSupportedFactorIsUsed) {
  struct ScaleCase {
    const char* text;
    const char* factor;  // nullptr: the text stands
  };
  const ScaleCase cases[] = {
      {"1", nullptr},  {"1.5", nullptr}, {"2", nullptr},   {"4", nullptr},   {" 3 ", nullptr},
      {"0.5", "1"},    {"0.99", "1"},    {"0", "1"},       {"-2", "1"},      {"nan", "1"},
      {"-inf", "1"},   {"4.01", "4"},    {"1000", "4"},    {"1e300", "4"},   {"inf", "4"},
      {"zwei", nullptr}, {"", nullptr},  {"2,5", nullptr},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto limit = platform::qt::LimitedScaleFactor(c.text);
    if (!c.factor) {
      EXPECT_FALSE(limit.has_value());
      continue;
    }
    ASSERT_TRUE(limit.has_value());
    EXPECT_EQ(limit->factor, c.factor);
    EXPECT_NE(limit->note.find(std::string("running at ") + c.factor + "."), std::string::npos) << limit->note;
    EXPECT_EQ(limit->note.find('\n'), std::string::npos);
  }
}

// The sliders' context menu and the message box speak German like the window.
TEST(ApplicationTest, TheToolkitsOwnTextsAreGerman) {
  EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here").toStdString(), "Hierher scrollen");
  EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Left edge").toStdString(), "Linker Rand");
}

TEST(ApplicationTest, AnErrorThatIsNoStdExceptionStillGetsABox) {
  EXPECT_EQ(platform::qt::ExceptionMessage(std::make_exception_ptr(42)), QStringLiteral("Unbekannter Fehler"));
  EXPECT_EQ(platform::qt::ExceptionMessage(std::make_exception_ptr(std::runtime_error("x"))), QStringLiteral("x"));
}

// An object that records the order in which posted events reach it.
class Recorder : public QObject {
 public:
  std::vector<int> order;
  Recorder* repost = nullptr;  // posts one more event to it while handling event 1

 protected:
  bool event(QEvent* event) override {
    if (event->type() < QEvent::User) return QObject::event(event);
    const int number = event->type() - QEvent::User;
    order.push_back(number);
    if (number == 1 && repost) QCoreApplication::postEvent(repost, new QEvent(QEvent::Type(QEvent::User + 9)));
    return true;
  }
};

TEST(ProcessMessagesTest, DispatchesEverythingQueuedIncludingWhatHandlersPost) {
  Recorder recorder;
  recorder.repost = &recorder;
  for (int k = 1; k <= 3; ++k) QCoreApplication::postEvent(&recorder, new QEvent(QEvent::Type(QEvent::User + k)));
  platform::ProcessMessages();
  EXPECT_EQ(recorder.order, (std::vector<int>{1, 2, 3, 9}));
}

TEST(ProcessMessagesTest, AQuitRequestOnTheWayDoesNotStopIt) {
  Recorder recorder;
  bool loopEnded = false;
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        QCoreApplication::postEvent(&recorder, new QEvent(QEvent::Type(QEvent::User + 1)));
        QCoreApplication::postEvent(&recorder, new QEvent(QEvent::Type(QEvent::User + 2)));
        platform::ProcessMessages();
        EXPECT_EQ(recorder.order, (std::vector<int>{1, 2}));
      },
      Qt::QueuedConnection);
  QApplication::exec();  // ended by the quit request once the call above returns
  loopEnded = true;
  EXPECT_TRUE(loopEnded);
  EXPECT_EQ(recorder.order, (std::vector<int>{1, 2}));
}

TEST(ProcessMessagesTest, DeliversQueuedInputToTheFocusedControl) {
  QWidget window;
  auto* button = new platform::qt::ButtonWidget(&window, QStringLiteral("b"));
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  EXPECT_EQ(clicks, 0);
  platform::ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

// Sets the locale variables for one case and restores them afterwards.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : kNames) saved_.push_back(qgetenv(name));
  }
  ~LocaleEnvironment() {
    for (std::size_t k = 0; k < std::size(kNames); ++k) Set(kNames[k], saved_[k]);
  }
  static void Set(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }

  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

 private:
  std::vector<QByteArray> saved_;
};

TEST(LocaleTest, DecimalSeparatorFollowsTheEnvironmentReadAfresh) {
  struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char expected;
  };
  const LocaleCase cases[] = {
      {"noneSet", nullptr, nullptr, nullptr, '.'},
      {"german", "de_DE.UTF-8", nullptr, nullptr, ','},
      {"lcAllWins", "en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
      {"lcNumericBeforeLang", nullptr, "de_DE.UTF-8", "en_GB.UTF-8", ','},
      {"langLast", nullptr, nullptr, "fr_FR.UTF-8", ','},
      {"cLocale", "C", nullptr, nullptr, '.'},
      {"posix", "POSIX", nullptr, "de_DE", '.'},
      {"withModifier", "de_DE@euro", nullptr, nullptr, ','},
      {"emptyLcAllIsUnset", "", nullptr, "de_AT.UTF-8", ','},
  };
  LocaleEnvironment restore;
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    LocaleEnvironment::Set("LC_ALL", c.lcAll ? QByteArray(c.lcAll) : QByteArray());
    LocaleEnvironment::Set("LC_NUMERIC", c.lcNumeric ? QByteArray(c.lcNumeric) : QByteArray());
    LocaleEnvironment::Set("LANG", c.lang ? QByteArray(c.lang) : QByteArray());
    EXPECT_EQ(platform::UserDecimalSeparator(), c.expected);
  }
}

}  // namespace
