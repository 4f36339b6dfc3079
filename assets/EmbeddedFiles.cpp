// Links the picture files of assets/ into the library as read-only data.
#include "assets/EmbeddedFiles.h"

#ifndef VORKAN_ASSETS_DIR
#error "VORKAN_ASSETS_DIR must name the folder that holds the picture files"
#endif

// The assembler reads each file itself (.incbin), so the compiler never sees the bytes as
// initialiser text and the file compiles in a moment. Each file gets a begin and an end
// label; the NUL byte after the end keeps an empty file from sharing its label with the
// next file's begin. The build lists the files as dependencies of this source, so a new
// picture rebuilds it.
#define VORKAN_EMBED_FILE(symbol, file)                                        \
  asm(".pushsection .rodata.vorkan_assets,\"a\",@progbits\n"                   \
      ".balign 16\n"                                                           \
      ".globl " #symbol "_begin\n"                                             \
      ".hidden " #symbol "_begin\n"                                            \
      ".globl " #symbol "_end\n"                                               \
      ".hidden " #symbol "_end\n" #symbol "_begin:\n"                          \
      ".incbin \"" VORKAN_ASSETS_DIR "/" file "\"\n" #symbol "_end:\n"         \
      ".byte 0\n"                                                              \
      ".popsection\n");                                                        \
  extern "C" __attribute__((visibility("hidden"))) const std::uint8_t symbol##_begin[]; \
  extern "C" __attribute__((visibility("hidden"))) const std::uint8_t symbol##_end[];

VORKAN_EMBED_FILE(vorkan_observed_orbits_png, "ObservedOrbits.png")
VORKAN_EMBED_FILE(vorkan_tip_png, "Tip.png")
VORKAN_EMBED_FILE(vorkan_caption_font_png, "CaptionFont.png")
VORKAN_EMBED_FILE(vorkan_intro_page_jpg, "IntroPage.jpg")
VORKAN_EMBED_FILE(vorkan_icon_ico, "vorkan-ellipse.ico")

namespace assets::embedded {

namespace {

std::span<const std::uint8_t> Between(const std::uint8_t* begin, const std::uint8_t* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace

std::span<const std::uint8_t> ObservedOrbitsPng() {
  return Between(vorkan_observed_orbits_png_begin, vorkan_observed_orbits_png_end);
}

std::span<const std::uint8_t> TipPng() { return Between(vorkan_tip_png_begin, vorkan_tip_png_end); }

std::span<const std::uint8_t> CaptionFontPng() {
  return Between(vorkan_caption_font_png_begin, vorkan_caption_font_png_end);
}

std::span<const std::uint8_t> IntroPageJpg() {
  return Between(vorkan_intro_page_jpg_begin, vorkan_intro_page_jpg_end);
}

std::span<const std::uint8_t> IconIco() { return Between(vorkan_icon_ico_begin, vorkan_icon_ico_end); }

}  // namespace assets::embedded
