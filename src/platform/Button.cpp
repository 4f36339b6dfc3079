// A push button with a click event, pressed by the mouse, Space or Enter while it has the focus.
#include "platform/Button.h"

#include <QKeyEvent>

#include "platform/Application.h"

namespace platform {

Button::Button(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) RunHandler(OnClick);
  });
}

void Button::keyPressEvent(QKeyEvent* event) {
  // Outside a dialog QPushButton ignores Enter; a focused button of this window takes it
  // as a click, as it takes Space (which QAbstractButton handles on release).
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace platform
