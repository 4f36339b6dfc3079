// Chart colours: TColor integers 0x00BBGGRR as the window stores them, and bitmap pixels.
#pragma once

#include <cstdint>

namespace chart {

using TColor = std::uint32_t;  // 0x00BBGGRR

constexpr TColor RGB(int red, int green, int blue) {
  return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 | static_cast<TColor>(blue) << 16;
}

// Bitmap pixels are 0xFFRRGGBB, the layout the screen takes without conversion.
constexpr std::uint32_t PixelFromColour(TColor colour) {
  return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

constexpr TColor ColourFromPixel(std::uint32_t pixel) {
  return (pixel >> 16 & 0xFFu) | (pixel & 0xFF00u) | (pixel & 0xFFu) << 16;
}

inline constexpr TColor kWhite = RGB(255, 255, 255);
inline constexpr TColor kNearBlack = RGB(10, 10, 10);  // the model ellipse and its line of apsides
inline constexpr TColor kBlack = RGB(0, 0, 0);         // focus marker, plane frame, line of nodes
inline constexpr TColor kRed = RGB(255, 0, 0);         // marker at the centre of the ellipse
inline constexpr TColor kGrey = RGB(200, 200, 200);    // outside the plane frame

}  // namespace chart
