// A read-only single-line edit box with a flat one-pixel frame, black text on the window colour.
#include "platform/Edit.h"

namespace platform {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::StrongFocus);
  // Flat rather than sunken: one black pixel around white, whatever the colours around it.
  setStyleSheet(QStringLiteral(
      "QLineEdit { border: 1px solid black; background-color: white; color: black; padding: 0px 1px; }"));
}

void Edit::SetText(const QString& text) {
  if (this->text() != text) setText(text);
}

}  // namespace platform
