// A read-only single-line edit box with a flat one-pixel frame, black text on the window colour.
#pragma once

#include <QLineEdit>

namespace platform {

class Edit : public QLineEdit {
 public:
  explicit Edit(QWidget* parent);

  QString Text() const { return text(); }

  // A box that already shows the text is left alone, so its selection and scroll stay.
  void SetText(const QString& text);
};

}  // namespace platform
