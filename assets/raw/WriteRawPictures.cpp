// Writes what the browser build needs of the pictures: the decoded pictures as raw pixel files,
// which it links in, and the icon in the larger sizes a web app's manifest asks for.
//   vorkan-raw-pictures RAW_FOLDER PAGE_FOLDER
// Each file RAW_FOLDER/NAME.rgb holds the width and the height (32-bit little-endian words), then
// the rows from the top, three bytes (red, green, blue) a pixel. PAGE_FOLDER gets
// vorkan-ellipse-256.png and -512.png: the 128-pixel icon with each pixel made a block of 2 x 2
// and 4 x 4, so that its edges stay sharp. A file is replaced only when its bytes change, so
// that an unchanged picture does not relink the browser build.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>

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

// The icon, enlarged by a whole factor, as PNG bytes; empty on failure.
std::vector<char> EnlargedIcon(const std::string& path, int factor) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  const std::uint32_t width = image.width, height = image.height;
  std::vector<std::uint8_t> large(static_cast<std::size_t>(width) * factor * height * factor * 4);
  for (std::uint32_t y = 0; y < height * factor; ++y)
    for (std::uint32_t x = 0; x < width * factor; ++x)
      for (int c = 0; c < 4; ++c)
        large[(static_cast<std::size_t>(y) * width * factor + x) * 4 + c] =
            pixels[(static_cast<std::size_t>(y / factor) * width + x / factor) * 4 + c];
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = width * factor;
  out.height = height * factor;
  out.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&out, nullptr, &size, 0, large.data(), 0, nullptr)) return {};
  std::vector<char> bytes(size);
  if (!png_image_write_to_memory(&out, bytes.data(), &size, 0, large.data(), 0, nullptr)) return {};
  bytes.resize(size);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vorkan-raw-pictures RAW_FOLDER PAGE_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string page = argv[2];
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
    for (const int size : {256, 512}) {
      const std::vector<char> icon = EnlargedIcon(VORKAN_ASSETS_DIR "/vorkan-ellipse-128.png", size / 128);
      const std::string path = page + "/vorkan-ellipse-" + std::to_string(size) + ".png";
      if (icon.empty() || !WriteIfChanged(path, icon)) {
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
