// Writes the decoded pictures as raw pixel files, which the browser build links in.
//   vorkan-raw-pictures FOLDER
// Each file FOLDER/NAME.rgb holds the width and the height (32-bit little-endian words), then
// the rows from the top, three bytes (red, green, blue) a pixel. A file is replaced only when
// its bytes change, so that an unchanged picture does not relink the browser build.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/Pictures.h"

namespace {

void PutWord(std::vector<char>& bytes, std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift & 0xFFu));
}

std::vector<char> RawBytes(const chart::Picture& picture) {
  std::vector<char> bytes;
  bytes.reserve(8 + picture.Pixels.size() * 3);
  PutWord(bytes, static_cast<std::uint32_t>(picture.Width));
  PutWord(bytes, static_cast<std::uint32_t>(picture.Height));
  for (const std::uint32_t pixel : picture.Pixels) {  // 0xFFRRGGBB
    bytes.push_back(static_cast<char>(pixel >> 16 & 0xFFu));
    bytes.push_back(static_cast<char>(pixel >> 8 & 0xFFu));
    bytes.push_back(static_cast<char>(pixel & 0xFFu));
  }
  return bytes;
}

bool WriteIfChanged(const std::string& path, const std::vector<char>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      const std::vector<char> old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (old == bytes) return true;
    }
  }
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vorkan-raw-pictures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    const struct {
      const char* name;
      chart::Picture picture;
    } pictures[] = {
        {"ObservedOrbits", assets::ObservedOrbits()},
        {"Tip", assets::Tip()},
        {"IntroPage", assets::IntroPage()},
        {"CaptionFont", assets::CaptionFont()},
    };
    for (const auto& [name, picture] : pictures) {
      const std::string path = folder + "/" + name + ".rgb";
      if (!WriteIfChanged(path, RawBytes(picture))) {
        std::fprintf(stderr, "vorkan-raw-pictures: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorkan-raw-pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
