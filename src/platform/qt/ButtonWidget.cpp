// The Qt backend's push button: a click event, pressed by the mouse, Space or Enter while it has the focus.
#include "platform/qt/ButtonWidget.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/Button.h"
#include "platform/qt/NativeControl.h"
#include "platform/qt/QtApplication.h"

namespace platform {

namespace qt {

ButtonWidget::ButtonWidget(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) RunHandler(OnClick);
  });
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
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

}  // namespace qt

Button::Button(Control& parent, std::string_view caption)
    : Control(qt::MakeNative(new qt::ButtonWidget(qt::ChildrenOf(parent), qt::QStringOf(caption)))) {
  auto* widget = qt::WidgetAs<qt::ButtonWidget>(*this);
  // Buttons draw their captions in the system's button colours, whatever the panel's text colour.
  widget->setPalette(QApplication::palette(widget));
  widget->OnClick = [this] {
    if (OnClick) OnClick();
  };
}

}  // namespace platform
