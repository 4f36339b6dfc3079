// The application object: the toolkit's start-up, the message loop, and errors of a handler shown in a queued box.
#pragma once

#include <exception>
#include <memory>
#include <string_view>

namespace platform {

// What a backend keeps for the application; each backend defines it.
struct NativeApplication;

// An error thrown by a handler, or anywhere in the delivery of an event, ends that delivery;
// its message is shown in a box with an error icon, titled with the application's name, after
// the event, and the message loop goes on. The second click of a double click reaches only
// the control that took the first.
class Application {
 public:
  // The id by which desktop shells find the program's entry and icon; given before the
  // application is made, since the window system is told it when a window is made.
  static void SetDesktopFileName(std::string_view id);

  // The command line goes to the toolkit only.
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Takes and dispatches messages until the main window has closed; returns the exit code.
  int Run();

 private:
  std::unique_ptr<NativeApplication> native_;
};

// The box for an error, shown after the event being delivered. Boxes come one at a time,
// each after the one before has been closed; an error whose message is already shown or
// waiting is not shown twice.
void ShowExceptionLater(std::exception_ptr error);

}  // namespace platform
