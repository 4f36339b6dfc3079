// The browser build's pictures: decoded on the build machine (assets/raw/) and linked in as raw pixels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/Pictures.h"

#ifndef VORKAN_RAW_PICTURES_DIR
#error "VORKAN_RAW_PICTURES_DIR must name the folder that holds the raw picture files"
#endif

// As in EmbeddedFiles.cpp, the assembler reads each file itself (.incbin), here in the syntax
// of WebAssembly objects: a data symbol needs its type and size, so the end is a local label.
#define VORKAN_EMBED_RAW(symbol, file)                                         \
  asm(".section .rodata." #symbol ",\"\",@\n"                                  \
      ".p2align 4\n"                                                           \
      ".hidden " #symbol "_begin\n"                                            \
      ".type " #symbol "_begin,@object\n" #symbol "_begin:\n"                  \
      ".incbin \"" VORKAN_RAW_PICTURES_DIR "/" file "\"\n.L" #symbol "_end:\n" \
      ".byte 0\n"                                                              \
      ".size " #symbol "_begin, .L" #symbol "_end - " #symbol "_begin\n");    \
  extern "C" __attribute__((visibility("hidden"))) const std::uint8_t symbol##_begin[];

VORKAN_EMBED_RAW(vorkan_observed_orbits_rgb, "ObservedOrbits.rgb")
VORKAN_EMBED_RAW(vorkan_tip_rgb, "Tip.rgb")
VORKAN_EMBED_RAW(vorkan_intro_page_rgb, "IntroPage.rgb")
VORKAN_EMBED_RAW(vorkan_caption_font_rgb, "CaptionFont.rgb")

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

}  // namespace assets
