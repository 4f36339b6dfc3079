// A captionless panel with a raised one-pixel bevel, its own colour and font, that can be hidden.
#include "platform/Panel.h"

#include <QPalette>

namespace platform {

namespace {
// The bevel of a raised panel: a white edge at the top and left, a grey one at the bottom
// and right, whatever the panel's own colour.
const QColor kBevelLight(255, 255, 255);
const QColor kBevelShadow(128, 128, 128);
}  // namespace

Panel::Panel(QWidget* parent, const QColor& color) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::Light, kBevelLight);
  palette.setColor(QPalette::Dark, kBevelShadow);
  setPalette(palette);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

QColor Panel::Color() const { return palette().color(QPalette::Window); }

void Panel::setVisible(bool visible) {
  // Qt would pass the focus of a hidden widget on to the next tab stop, which may lie
  // anywhere in the window. The window itself takes it instead (it is no tab stop), and
  // keeps it when it is activated again; Tab from there goes to the first tab stop.
  if (!visible) {
    QWidget* focus = window()->focusWidget();
    if (focus && isAncestorOf(focus)) window()->setFocus(Qt::OtherFocusReason);
  }
  QFrame::setVisible(visible);
}

}  // namespace platform
