// The Qt backend's panel: captionless, with a raised one-pixel bevel, its own colour and font; it can be hidden.
#include "platform/qt/PanelWidget.h"

#include <QPalette>

#include "platform/Panel.h"
#include "platform/qt/NativeControl.h"

namespace platform {

namespace qt {

namespace {
// The bevel of a raised panel: a white edge at the top and left, a grey one at the bottom
// and right, whatever the panel's own colour.
const QColor kBevelLight(255, 255, 255);
const QColor kBevelShadow(128, 128, 128);
}  // namespace

PanelWidget::PanelWidget(QWidget* parent, const QColor& colour) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Light, kBevelLight);
  palette.setColor(QPalette::Dark, kBevelShadow);
  setPalette(palette);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

QColor PanelWidget::Colour() const { return palette().color(QPalette::Window); }

void PanelWidget::setVisible(bool visible) {
  if (!visible) PassFocusToWindowBeforeHiding(this);
  QFrame::setVisible(visible);
}

void PassFocusToWindowBeforeHiding(QWidget* widget) {
  QWidget* focus = widget->window()->focusWidget();
  if (focus && (focus == widget || widget->isAncestorOf(focus))) widget->window()->setFocus(Qt::OtherFocusReason);
}

}  // namespace qt

Panel::Panel(Control& parent, TColor colour)
    : Control(qt::MakeNative(new qt::PanelWidget(qt::ChildrenOf(parent), qt::QColorOf(colour)))) {}

}  // namespace platform
