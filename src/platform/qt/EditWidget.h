// The Qt backend's read-only single-line edit box with a flat one-pixel frame, black text on white.
#pragma once

#include <QLineEdit>

namespace platform::qt {

class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent);

  QString Text() const { return text(); }

  // A box that already shows the text is left alone, so its selection and scroll stay.
  void SetText(const QString& text);
};

}  // namespace platform::qt
