// A picture holder: shows its picture unscaled from the top-left corner, clipped to its size.
#pragma once

#include <functional>

#include "chart/Picture.h"
#include "platform/Control.h"

namespace platform {

class Image : public Control {
 public:
  explicit Image(Control& parent);

  void SetPicture(chart::Picture picture);

  // The picture is made by the source the first time the holder is painted and kept from
  // then on. If the source fails, the holder stays empty and the error is shown once.
  void SetPictureSource(std::function<chart::Picture()> source);

  // The held picture; empty while a source has not been painted yet. It stays in place as
  // long as the holder, so the chart can copy from it.
  const chart::Picture& Picture() const;
};

}  // namespace platform
