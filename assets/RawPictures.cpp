// The browser build's pictures: decoded on the build machine (assets/raw/) and linked in as raw pixels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/Pictures.h"

#if !defined(VORKAN_RAW_PICTURES_DIR) || !defined(VORKAN_ASSETS_DIR)
#error "VORKAN_RAW_PICTURES_DIR and VORKAN_ASSETS_DIR must name the folders of the raw pictures and of the icon"
#endif

// As in EmbeddedFiles.cpp, the assembler reads each file itself (.incbin), here in the syntax
// of WebAssembly objects: a data symbol needs its type and size, so the end is a local label,
// and the size is a word of its own.
#define VORKAN_EMBED_FILE(symbol, path)                                        \
  asm(".section .rodata." #symbol ",\"\",@\n"                                  \
      ".p2align 4\n"                                                           \
      ".hidden " #symbol "_begin\n"                                            \
      ".type " #symbol "_begin,@object\n" #symbol "_begin:\n"                  \
      ".incbin \"" path "\"\n.L" #symbol "_end:\n"                            \
      ".byte 0\n"                                                              \
      ".size " #symbol "_begin, .L" #symbol "_end - " #symbol "_begin\n"      \
      ".section .rodata." #symbol "_size,\"\",@\n"                             \
      ".p2align 2\n"                                                           \
      ".hidden " #symbol "_size\n"                                             \
      ".type " #symbol "_size,@object\n" #symbol "_size:\n"                    \
      ".int32 .L" #symbol "_end - " #symbol "_begin\n"                         \
      ".size " #symbol "_size, 4\n");                                          \
  extern "C" __attribute__((visibility("hidden"))) const std::uint8_t symbol##_begin[]; \
  extern "C" __attribute__((visibility("hidden"))) const std::uint32_t symbol##_size;

VORKAN_EMBED_FILE(vorkan_observed_orbits_rgb, VORKAN_RAW_PICTURES_DIR "/ObservedOrbits.rgb")
VORKAN_EMBED_FILE(vorkan_tip_rgb, VORKAN_RAW_PICTURES_DIR "/Tip.rgb")
VORKAN_EMBED_FILE(vorkan_intro_page_rgb, VORKAN_RAW_PICTURES_DIR "/IntroPage.rgb")
VORKAN_EMBED_FILE(vorkan_caption_font_rgb, VORKAN_RAW_PICTURES_DIR "/CaptionFont.rgb")
// The icon goes to the page as it is stored.
VORKAN_EMBED_FILE(vorkan_icon_ico, VORKAN_ASSETS_DIR "/vorkan-ellipse.ico")

namespace assets {

namespace {

std::uint32_t Word(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// Width and height as little-endian words, then three bytes (red, green, blue) a pixel.
chart::Picture FromRaw(const std::uint8_t* raw) {
  chart::Picture picture;
  picture.Width = static_cast<int>(Word(raw));
  picture.Height = static_cast<int>(Word(raw + 4));
  const std::size_t count = static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height);
  picture.Pixels.resize(count);
  const std::uint8_t* rgb = raw + 8;
  for (std::size_t k = 0; k < count; ++k, rgb += 3)
    picture.Pixels[k] = 0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
  return picture;
}

}  // namespace

chart::Picture ObservedOrbits() { return FromRaw(vorkan_observed_orbits_rgb_begin); }

chart::Picture Tip() { return FromRaw(vorkan_tip_rgb_begin); }

chart::Picture IntroPage() { return FromRaw(vorkan_intro_page_rgb_begin); }

chart::Picture CaptionFont() { return FromRaw(vorkan_caption_font_rgb_begin); }

std::span<const std::uint8_t> IconIco() { return {vorkan_icon_ico_begin, vorkan_icon_ico_size}; }

}  // namespace assets
