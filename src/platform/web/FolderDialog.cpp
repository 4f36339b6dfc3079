// The browser backend's folder dialog: a page can choose no folder of its user's.
#include "platform/FolderDialog.h"

namespace platform {

// Never asked for here: the browser saves by downloads (OfferDownloads returns true), so a
// caller does not come this far. Should one come, nothing was chosen, as when cancelled.
std::optional<std::string> ChooseFolder(std::string_view /*caption*/) { return std::nullopt; }

}  // namespace platform
