// The application icon: "Vorkan" and "Ellipse" in small pixel lettering, 16 colours.
#include <stdexcept>
#include <string_view>

#include "assets/generator/GeneratedPictures.h"

namespace generator {

namespace {

// One character per pixel, rows from the top; each character names a palette colour.
// The letters are white with light grey where a stroke turns; the half-covered pixels at
// their edges carry a colour fringe, teal on the left and olive on the right, as sub-pixel
// rendering would give them.
constexpr std::string_view kLegend = ".mgonpt+:RLYBFA#";  // palette indices 0 to 15

constexpr std::string_view kPixels[kIconSize] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "..#...#..........#..............",
    "..#...#..........#..............",
    "..#...#..........#..............",
    "..t+.+o.t##o.#+#.#..#.t##o.###o.",
    "...#.#..#..#.#o..#.#.....#.#..#.",
    "...#.#..#..#.#...##...t###.#..#.",
    "...t#o..#..#.#...#.#..#..#.#..#.",
    "....#...t##o.#...#..#.t###.#..#.",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "...####.#..#..#.................",
    "...#....#..#....................",
    "...#....#..#..#.###o.t###.t##o..",
    "...###..#..#..#.#..#.#....#..#..",
    "...#....#..#..#.#..#.t##o.####..",
    "...#....#..#..#.#..#....#.#.....",
    "...####.t#.t#.#.###o.###o.t###..",
    "................#...............",
    "................#...............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

}  // namespace

const std::array<QRgb, 16>& StandardPalette() {
  static const std::array<QRgb, 16> palette = {
      qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
  };
  return palette;
}

IconIndices MakeIcon() {
  IconIndices icon{};
  for (int y = 0; y < kIconSize; ++y) {
    if (kPixels[y].size() != kIconSize) throw std::logic_error("icon row of the wrong length");
    for (int x = 0; x < kIconSize; ++x) {
      const std::size_t index = kLegend.find(kPixels[y][x]);
      if (index == std::string_view::npos) throw std::logic_error("icon pixel without a colour");
      icon[y * kIconSize + x] = static_cast<std::uint8_t>(index);
    }
  }
  return icon;
}

}  // namespace generator
