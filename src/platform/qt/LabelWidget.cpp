// The Qt backend's label: sizes itself to its caption and paints an opaque background in its panel's colour.
#include "platform/qt/LabelWidget.h"

#include <QEvent>

#include "platform/Label.h"
#include "platform/qt/NativeControl.h"

namespace platform {

namespace qt {

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMargin(0);
  setIndent(0);
  setAutoFillBackground(true);  // the panel's Window colour, inherited through the palette
  setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::SetCaption(const QString& caption) {
  setText(caption);
  FitToText();
}

void LabelWidget::SetWordWrapWidth(int width) {
  wrapWidth_ = width;
  setWordWrap(width > 0);
  FitToText();
}

void LabelWidget::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToText();
}

void LabelWidget::FitToText() {
  if (wrapWidth_ > 0)
    resize(wrapWidth_, heightForWidth(wrapWidth_));
  else
    resize(sizeHint());
}

}  // namespace qt

Label::Label(Control& parent) : Control(qt::MakeNative(new qt::LabelWidget(qt::ChildrenOf(parent)))) {}

void Label::SetCaption(std::string_view caption) {
  qt::WidgetAs<qt::LabelWidget>(*this)->SetCaption(qt::QStringOf(caption));
}

void Label::SetWordWrapWidth(int width) { qt::WidgetAs<qt::LabelWidget>(*this)->SetWordWrapWidth(width); }

}  // namespace platform
