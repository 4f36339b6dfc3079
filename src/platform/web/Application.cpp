// The browser backend's application object: the message loop over the page's messages, and errors shown in a box.
#include "platform/Application.h"

#include <deque>
#include <exception>
#include <string>

#include "platform/web/Dom.h"
#include "platform/web/Window.h"

namespace platform {

struct NativeApplication {};

namespace {

// The box shown now, and the messages waiting behind it.
struct ErrorBoxes {
  bool showing = false;
  std::string shown;
  std::deque<std::string> waiting;
};

ErrorBoxes& Boxes() {
  static ErrorBoxes boxes;
  return boxes;
}

std::string ExceptionMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unbekannter Fehler";
  }
}

}  // namespace

// A page has no desktop entry.
void Application::SetDesktopFileName(std::string_view /*id*/) {}

// The command line is the page's address, which the program does not read.
Application::Application(int& /*argc*/, char** /*argv*/) : native_(std::make_unique<NativeApplication>()) {}

// The window is gone by now; the page says that the program has ended and offers to start it again.
Application::~Application() { vorkan_dom_program_ended(); }

// The browser's event loop runs the page; this loop waits on it for each message and
// delivers the message, until the window has been closed.
int Application::Run() {
  web::WindowState& window = web::Window();
  while (!window.quit) {
    if (web::DispatchOne()) continue;
    web::PaintPass();
    web::ShowWaitingBox();
    vorkan_dom_wait_message();
  }
  return 0;
}

void ShowExceptionLater(std::exception_ptr error) {
  ErrorBoxes& boxes = Boxes();
  const std::string message = ExceptionMessage(error);
  if (boxes.showing && boxes.shown == message) return;
  for (const std::string& waiting : boxes.waiting)
    if (waiting == message) return;
  boxes.waiting.push_back(message);
}

namespace web {

void ShowWaitingBox() {
  ErrorBoxes& boxes = Boxes();
  if (boxes.showing || boxes.waiting.empty()) return;
  boxes.showing = true;
  boxes.shown = boxes.waiting.front();
  boxes.waiting.pop_front();
  vorkan_dom_show_box("Vorkan-Ellipse", boxes.shown.c_str());
}

void BoxClosed() {
  ErrorBoxes& boxes = Boxes();
  boxes.showing = false;
  boxes.shown.clear();
  ShowWaitingBox();
}

}  // namespace web
}  // namespace platform
