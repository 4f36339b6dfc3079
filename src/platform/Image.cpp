// A picture holder: shows its picture unscaled from the top-left corner, clipped to its size.
#include "platform/Image.h"

#include <QImage>
#include <QPainter>
#include <exception>
#include <utility>

#include "platform/Application.h"

namespace platform {

Image::Image(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Image::SetPicture(chart::Picture picture) {
  source_ = nullptr;
  picture_ = std::move(picture);
  update();
}

void Image::SetPictureSource(std::function<chart::Picture()> source) {
  source_ = std::move(source);
  update();
}

void Image::paintEvent(QPaintEvent* /*event*/) {
  if (source_) {
    // Taken before the call, so that a failing source is not tried on every repaint.
    auto source = std::exchange(source_, nullptr);
    try {
      picture_ = source();
    } catch (...) {
      // Not thrown on: the error must not unwind through the toolkit's painting.
      ShowExceptionLater(std::current_exception());
    }
  }
  if (picture_.Pixels.empty()) return;
  const QImage view(reinterpret_cast<const uchar*>(picture_.Pixels.data()), picture_.Width, picture_.Height,
                    picture_.Width * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, view);
}

}  // namespace platform
