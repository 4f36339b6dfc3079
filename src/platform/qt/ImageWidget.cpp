// The Qt backend's picture holder: shows its picture unscaled from the top-left corner, clipped to its size.
#include "platform/qt/ImageWidget.h"

#include <QImage>
#include <QPainter>
#include <exception>
#include <utility>

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/qt/NativeControl.h"

namespace platform {

namespace qt {

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void ImageWidget::SetPicture(chart::Picture picture) {
  source_ = nullptr;
  picture_ = std::move(picture);
  update();
}

void ImageWidget::SetPictureSource(std::function<chart::Picture()> source) {
  source_ = std::move(source);
  update();
}

void ImageWidget::paintEvent(QPaintEvent* /*event*/) {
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

}  // namespace qt

Image::Image(Control& parent) : Control(qt::MakeNative(new qt::ImageWidget(qt::ChildrenOf(parent)))) {}

void Image::SetPicture(chart::Picture picture) {
  qt::WidgetAs<qt::ImageWidget>(*this)->SetPicture(std::move(picture));
}

void Image::SetPictureSource(std::function<chart::Picture()> source) {
  qt::WidgetAs<qt::ImageWidget>(*this)->SetPictureSource(std::move(source));
}

const chart::Picture& Image::Picture() const { return qt::WidgetAs<qt::ImageWidget>(*this)->Picture(); }

}  // namespace platform
