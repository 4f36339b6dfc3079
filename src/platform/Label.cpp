// A text label that sizes itself to its caption and paints an opaque background in its panel's colour.
#include "platform/Label.h"

#include <QEvent>

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMargin(0);
  setIndent(0);
  setAutoFillBackground(true);  // the panel's Window colour, inherited through the palette
  setFocusPolicy(Qt::NoFocus);
}

void Label::SetCaption(const QString& caption) {
  setText(caption);
  FitToText();
}

void Label::SetWordWrapWidth(int width) {
  wrapWidth_ = width;
  setWordWrap(width > 0);
  FitToText();
}

void Label::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToText();
}

void Label::FitToText() {
  if (wrapWidth_ > 0)
    resize(wrapWidth_, heightForWidth(wrapWidth_));
  else
    resize(sizeHint());
}

}  // namespace platform
