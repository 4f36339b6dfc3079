// Files handed to the user as the browser's downloads, where a program cannot write into a folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct NamedFile {
  std::string name;  // the file's name, no folder: "Aufgabe-12345.png"
  std::string mediaType;  // "image/png"
  std::vector<std::uint8_t> bytes;
};

// Where the platform saves by downloads (the browser, which lets a page choose no folder), it
// offers each file that `make` gives as a download under its name, in order, and returns true;
// the browser then saves them where its user has it save downloads. Where the program writes
// into a folder of the user's choice instead (the desktop: ChooseFolder), it returns false and
// does not call `make`.
bool OfferDownloads(const std::function<std::vector<NamedFile>()>& make);

}  // namespace platform
