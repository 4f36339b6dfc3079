// The Qt backend's single-line edit box with a flat one-pixel frame, black text on white: read-only or editable.
#include "platform/qt/EditWidget.h"

#include "platform/Edit.h"
#include "platform/qt/NativeControl.h"
#include "platform/qt/QtApplication.h"

namespace platform {

namespace qt {

namespace {
// QLineEdit keeps this much free on either side of its text, inside the frame.
constexpr int kLineEditMarginPixels = 2;
}  // namespace

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::StrongFocus);
  // Flat rather than sunken: one black pixel around white, whatever the colours around it.
  setStyleSheet(QStringLiteral(
      "QLineEdit { border: 1px solid black; background-color: white; color: black; padding: 0px; }"));
  // A text wider than the room between the two margins is scrolled to its end, which put the
  // first digit of "179,9" onto the frame of a box 41 pixels wide. The right margin is given
  // to the text instead, so every value the boxes show fits and starts at the same place.
  setTextMargins(0, 0, -kLineEditMarginPixels, 0);
  connect(this, &QLineEdit::returnPressed, this, [this] {
    if (OnEnter && !isReadOnly()) RunHandler(OnEnter);
  });
}

void EditWidget::SetText(const QString& text) {
  if (this->text() != text) setText(text);
}

}  // namespace qt

Edit::Edit(Control& parent) : Control(qt::MakeNative(new qt::EditWidget(qt::ChildrenOf(parent)))) {
  qt::WidgetAs<qt::EditWidget>(*this)->OnEnter = [this] {
    if (OnEnter) OnEnter();
  };
}

void Edit::SetText(std::string_view text) { qt::WidgetAs<qt::EditWidget>(*this)->SetText(qt::QStringOf(text)); }

std::string Edit::Text() const { return qt::WidgetAs<qt::EditWidget>(*this)->text().toStdString(); }

void Edit::SetEditable(int maxCharacters) {
  auto* widget = qt::WidgetAs<qt::EditWidget>(*this);
  widget->setReadOnly(false);
  widget->setMaxLength(maxCharacters);
}

}  // namespace platform
