// Letting pending messages be processed, on the browser's event loop: the page paints and delivers its input first.
#include "platform/ProcessMessages.h"

#include "platform/web/Dom.h"
#include "platform/web/Window.h"

namespace platform {

// The program waits, inside the handler, until the browser has painted the page and delivered
// the input that was waiting; then every message that came is dispatched, and whatever those
// handlers let through in turn, before the caller goes on. A close met on the way is recorded
// for the message loop and does not stop the processing.
void ProcessMessages() {
  web::PaintPass();
  vorkan_dom_let_page_run();
  while (web::DispatchOne()) {
  }
}

}  // namespace platform
