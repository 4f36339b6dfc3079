// Letting pending messages be processed: everything queued is dispatched before the caller goes on.
#pragma once

namespace platform {

// Dispatches every waiting event (input, repaints, posted calls), and whatever those post
// in turn, until a pass finds the queue empty. A quit request met on the way is recorded
// for the main loop and does not stop the processing.
void ProcessMessages();

}  // namespace platform
