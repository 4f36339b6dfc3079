// The browser backend's downloads: each file handed to the browser under its name.
#include "platform/Downloads.h"

#include "platform/web/Dom.h"

namespace platform {

bool OfferDownloads(const std::function<std::vector<NamedFile>()>& make) {
  for (const NamedFile& file : make())
    vorkan_dom_offer_download(file.name.c_str(), file.mediaType.c_str(), file.bytes.data(),
                              static_cast<int>(file.bytes.size()));
  return true;
}

}  // namespace platform
