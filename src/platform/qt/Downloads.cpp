// The Qt backend has no downloads: the desktop saves into the folder its dialog chooses.
#include "platform/Downloads.h"

namespace platform {

bool OfferDownloads(const std::function<std::vector<NamedFile>()>& /*make*/) { return false; }

}  // namespace platform
