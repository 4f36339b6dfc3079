// The white chart background, made at start-up rather than stored; the same for every build.
#include <cstddef>

#include "assets/Pictures.h"

namespace assets {

chart::Picture WhiteBackground() {
  chart::Picture picture;
  picture.Width = kWhiteBackgroundSize;
  picture.Height = kWhiteBackgroundSize;
  picture.Pixels.assign(static_cast<std::size_t>(kWhiteBackgroundSize) * kWhiteBackgroundSize, 0xFFFFFFFFu);
  picture.SolidPixel = 0xFFFFFFFFu;
  return picture;
}

}  // namespace assets
