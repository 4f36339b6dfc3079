// The centre line of an observed stroke, found from the strength of its pixels.
#include "analysis/ObservedStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/ExtendedMath.h"

namespace analysis {

namespace {

// A pixel with a channel below this is ink that one can see.
constexpr int kVisibleInk = 250;
// A tone pixel whose 5 x 5 neighbourhood holds less than this much other stroke is a speck.
constexpr double kSpeckStrength = 0.5;
// The cross-section of a stroke pixel: this far across on either side, and a tent of this half
// length along the stroke, short enough that the curve's bend does not shift the middle.
constexpr double kCrossSectionHalfWidth = 2.5;
constexpr double kCrossSectionHalfLength = 1.5;

// The tone k of a pixel of the stroke's colour, of strength (255 - k) / 255, or 255 for any
// other pixel.
int ObservedTone(std::uint32_t pixel, ObservedColour colour) {
  const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
  if (colour == ObservedColour::Blue && b == 255 && r == g) return r;
  if (colour == ObservedColour::Red && r == 255 && g == b) return g;
  return 255;
}

template <typename Tone>
ObservedStroke Extract(const chart::Picture& picture, Tone toneOf) {
  const int width = picture.Width, height = picture.Height;
  std::vector<double> strength(static_cast<std::size_t>(width) * height, 0.0);
  std::vector<bool> foreign(static_cast<std::size_t>(width) * height, false);
  ObservedStroke stroke;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = picture.At(x, y);
      const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
      const int k = toneOf(pixel);
      if (k == 255) {
        // Ink of another colour: where it lies across this stroke, the stroke's own pixels
        // are hidden or mixed, and its cross-section cannot be measured. Near-white traces
        // (nothing below 250) are invisible and hide nothing.
        if (std::min({r, g, b}) < kVisibleInk) foreign[static_cast<std::size_t>(y) * width + x] = true;
        continue;
      }
      const double s = (255 - k) / 255.0;
      strength[static_cast<std::size_t>(y) * width + x] = s;
      stroke.pixels.push_back({static_cast<double>(x), static_cast<double>(y), s});
    }

  const auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0 : strength[static_cast<std::size_t>(y) * width + x];
  };
  const auto hidden = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && foreign[static_cast<std::size_t>(y) * width + x];
  };
  for (const WeightedPixel& p : stroke.pixels) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    // The stroke's direction: the long axis of the strength in the 5 x 5 neighbourhood.
    double total = 0, mx = 0, my = 0;
    bool obstructed = false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        obstructed = obstructed || hidden(x + dx, y + dy);
        const double w = at(x + dx, y + dy);
        total += w;
        mx += w * dx;
        my += w * dy;
      }
    if (obstructed) {
      stroke.hidden.push_back({p.x, p.y});
      continue;
    }
    if (total - p.weight < kSpeckStrength) continue;
    mx /= total;
    my /= total;
    double cxx = 0, cxy = 0, cyy = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const double w = at(x + dx, y + dy);
        cxx += w * (dx - mx) * (dx - mx);
        cxy += w * (dx - mx) * (dy - my);
        cyy += w * (dy - my) * (dy - my);
      }
    const double along = model::Atan2OfDoubles(2 * cxy, cxx - cyy) / 2;
    const double tx = model::CosOfDouble(along), ty = model::SinOfDouble(along);
    const double nx = -ty, ny = tx;

    // The middle of the cross-section through this pixel: a symmetric anti-aliasing profile
    // has its strength-weighted mean on the line itself.
    double sum = 0, weight = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const double across = dx * nx + dy * ny;
        const double tent = 1 - std::fabs(dx * tx + dy * ty) / kCrossSectionHalfLength;
        if (std::fabs(across) > kCrossSectionHalfWidth || tent <= 0) continue;
        obstructed = obstructed || hidden(x + dx, y + dy);
        const double w = at(x + dx, y + dy);
        sum += w * tent * across;
        weight += w * tent;
      }
    if (obstructed) {
      stroke.hidden.push_back({p.x, p.y});
      continue;
    }
    const double offset = sum / weight;
    stroke.centreLine.push_back({p.x + offset * nx, p.y + offset * ny, nx, ny, p.weight});
  }
  return stroke;
}

}  // namespace

ObservedStroke ExtractStroke(const chart::Picture& picture, ObservedColour colour) {
  return Extract(picture, [colour](std::uint32_t pixel) { return ObservedTone(pixel, colour); });
}

ObservedStroke ExtractSolidStroke(const chart::Picture& picture, chart::TColor colour) {
  const std::uint32_t ink = chart::PixelFromColour(colour);
  return Extract(picture, [ink](std::uint32_t pixel) { return pixel == ink ? 0 : 255; });
}

}  // namespace analysis
