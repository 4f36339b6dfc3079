// A seeded monkey test of the main window: random user input on the real TForm1 under the offscreen
// platform, and after every settled action the edit boxes, panels, focus and viewport checked against
// the controls; the run ends with "Ende" or the close box and a clean end of the message loop, and
// nothing else may end it: no random click, and no second click of a double click that lands on
// "Ende" once the first has hidden "Tipp schließen" above it.
//
//   window_monkey [--seed=N] [--actions=N] [--log]
//   VORKAN_MONKEY_SEED, VORKAN_MONKEY_ACTIONS, VORKAN_MONKEY_LOG=1 do the same; flags win.
//
// Without a seed a fresh one is drawn and printed, so that every run explores new sequences and a
// failing one can be repeated exactly. On a failure the last actions, the state of the controls and
// (for a viewport mismatch) both pictures are written out, and the program exits with 1.
#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "Monkey.h"
#include "Options.h"
#include "Unit1.h"
#include "platform/Application.h"
#include "platform/ProcessMessages.h"

int main(int argc, char** argv) {
  const monkey::Options options = monkey::ReadOptions(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", VORKAN_TEST_PLATFORM);
  std::printf("window_monkey: seed %" PRIu64 ", %ld actions (repeat with VORKAN_MONKEY_SEED=%" PRIu64
              " VORKAN_MONKEY_ACTIONS=%ld)\n",
              options.seed, options.actions, options.seed, options.actions);
  std::fflush(stdout);

  int toolkitArgc = 1;
  platform::Application application(toolkitArgc, argv);
  monkey::InstallQtMessageFilter();
  auto form = std::make_unique<TForm1>();
  monkey::Monkey monkey(*form, options);
  QWidget* window = platform::qt::WidgetOf(form.get());
  window->show();
  // Raises the activation now: its handler waits in the queue, ahead of the monkey's first input.
  QApplication::setActiveWindow(window);
  monkey.QueueInputAtActivation();
  if (!QTest::qWaitForWindowActive(window)) {
    std::fprintf(stderr, "window_monkey: the window did not become active\n");
    return 1;
  }
  platform::ProcessMessages();  // the first activation composes behind the intro
  monkey.Start();
  const int loopResult = QApplication::exec();
  const int code = monkey.Finish(loopResult);
  form.reset();
  platform::ProcessMessages();
  return code;
}
