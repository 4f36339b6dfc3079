// The Qt backend's picture holder: shows its picture unscaled from the top-left corner, clipped to its size.
#pragma once

#include <functional>

#include <QWidget>

#include "chart/Picture.h"

namespace platform::qt {

class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent);

  void SetPicture(chart::Picture picture);

  // The picture is made by the source the first time the holder is painted and kept from
  // then on. If the source fails, the holder stays empty and the error is shown once.
  void SetPictureSource(std::function<chart::Picture()> source);

  // The held picture; empty while a source has not been painted yet.
  const chart::Picture& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  chart::Picture picture_;
  std::function<chart::Picture()> source_;
};

}  // namespace platform::qt
