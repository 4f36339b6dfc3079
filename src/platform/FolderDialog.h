// Asking the user for a folder, with the desktop's own dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Modal over the main window: the message loop runs on while it is open. The folder's path as
// the file system names it, or nothing when the user cancels.
std::optional<std::string> ChooseFolder(std::string_view caption);

}  // namespace platform
