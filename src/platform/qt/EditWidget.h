// The Qt backend's single-line edit box with a flat one-pixel frame, black text on white: read-only or editable.
#pragma once

#include <QLineEdit>
#include <functional>

namespace platform::qt {

class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent);

  QString Text() const { return text(); }

  // A box that already shows the text is left alone, so its selection and scroll stay.
  void SetText(const QString& text);

  // Return or Enter in an editable box.
  std::function<void()> OnEnter;
};

}  // namespace platform::qt
