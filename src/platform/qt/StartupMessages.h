// Qt's messages held back while the application object is built, from whichever thread they come.
#pragma once

namespace platform::qt {

// While the application object is built, Qt's messages are held back: if the platform cannot
// be initialized, Qt would print several lines and abort; the program prints one and exits
// instead. Qt's own threads (the display connection's reader, the font database) may log
// during that time, so the held messages are kept under a lock.
void HoldStartupMessages();

// Passes the held messages, in order, to the handler that was installed before, and puts it
// back. A message that a thread logs while this runs follows the held ones.
void ReleaseStartupMessages();

}  // namespace platform::qt
