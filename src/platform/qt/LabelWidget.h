// The Qt backend's label: sizes itself to its caption and paints an opaque background in its panel's colour.
#pragma once

#include <QLabel>

namespace platform::qt {

class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(QWidget* parent);

  void SetCaption(const QString& caption);

  // With word wrap the label keeps the given width and sizes its height to the wrapped
  // lines; without it the label takes the width and height of its one line.
  void SetWordWrapWidth(int width);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitToText();

  int wrapWidth_ = 0;
};

}  // namespace platform::qt
