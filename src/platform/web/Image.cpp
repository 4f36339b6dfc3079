// The browser backend's picture holder: a canvas that shows its picture unscaled from the top-left corner, clipped to its size.
#include "platform/Image.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/web/NativeControl.h"

namespace platform {

namespace web {
namespace {

struct ImageBehaviour : Behaviour {
  chart::Picture picture;
  std::function<chart::Picture()> source;
  bool drawn = false;
  Bounds drawnBounds;

  // Drawn the first time the holder can be seen, and again when its size has changed (which
  // clears its canvas).
  void Paint(NativeControl& native) override {
    if (source) {
      // Taken before the call, so that a failing source is not tried at every paint.
      auto made = std::exchange(source, nullptr);
      try {
        picture = made();
        drawn = false;
      } catch (...) {
        ShowExceptionLater(std::current_exception());
      }
    }
    const bool sameSize = drawnBounds.Width == native.bounds.Width && drawnBounds.Height == native.bounds.Height;
    if (drawn && sameSize) return;
    drawn = true;
    drawnBounds = native.bounds;
    const int width = std::min(picture.Width, native.bounds.Width);
    const int height = std::min(picture.Height, native.bounds.Height);
    if (width <= 0 || height <= 0) return;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t pixel = picture.At(x, y);  // 0xFFRRGGBB
        out[0] = static_cast<std::uint8_t>(pixel >> 16);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel);
        out[3] = 0xFF;
      }
    vorkan_dom_put_pixels(native.element, 0, 0, width, height, rgba.data());
  }
};

}  // namespace
}  // namespace web

Image::Image(Control& parent)
    : Control(web::MakeNative(web::ElementKind::Image, &parent, std::make_unique<web::ImageBehaviour>())) {}

void Image::SetPicture(chart::Picture picture) {
  auto& image = web::BehaviourOf<web::ImageBehaviour>(*this);
  image.source = nullptr;
  image.picture = std::move(picture);
  image.drawn = false;
}

void Image::SetPictureSource(std::function<chart::Picture()> source) {
  web::BehaviourOf<web::ImageBehaviour>(*this).source = std::move(source);
}

const chart::Picture& Image::Picture() const { return web::BehaviourOf<web::ImageBehaviour>(*this).picture; }

}  // namespace platform
