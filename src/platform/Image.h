// A picture holder: shows its picture unscaled from the top-left corner, clipped to its size.
#pragma once

#include <functional>

#include <QWidget>

#include "assets/Picture.h"

namespace platform {

class Image : public QWidget {
 public:
  explicit Image(QWidget* parent);

  void SetPicture(assets::Picture picture);

  // The picture is made by the source the first time the holder is painted and kept from
  // then on. If the source fails, the holder stays empty and the error is shown once.
  void SetPictureSource(std::function<assets::Picture()> source);

  // The held picture; empty while a source has not been painted yet.
  const assets::Picture& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  assets::Picture picture_;
  std::function<assets::Picture()> source_;
};

}  // namespace platform
