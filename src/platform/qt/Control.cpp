// What every control has, over its widget: place, visibility, enabled state, focus, font and colours.
#include <QPalette>

#include "platform/Control.h"
#include "platform/qt/DesignFont.h"
#include "platform/qt/NativeControl.h"
#include "platform/qt/PanelWidget.h"

namespace platform {

Control::Control(std::unique_ptr<NativeControl> native) : native_(std::move(native)) {}

Control::~Control() = default;

// Left and Top are in the parent's coordinates, as Qt's geometry is, and the size excludes any
// window frame.
void Control::SetBounds(const Bounds& bounds) {
  native_->widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void Control::MoveTo(int left, int top) { native_->widget->move(left, top); }

void Control::Show() { native_->widget->show(); }

// The focus is handed on while the widget is still visible; once hidden, it could no longer be
// moved away.
void Control::Hide() {
  qt::PassFocusToWindowBeforeHiding(native_->widget);
  native_->widget->hide();
}

void Control::SetEnabled(bool enabled) { native_->widget->setEnabled(enabled); }

void Control::SetFocus() { native_->widget->setFocus(Qt::OtherFocusReason); }

void Control::SetFont(const Font& font) {
  // The layout's design face is mapped to an installed one and widened to its metrics, at a height
  // in pixels.
  native_->widget->setFont(qt::DesignFont(qt::QStringOf(font.DesignFace), font.CharacterHeightPixels, font.Style));
}

// Only the Window role changes, so the other roles keep the style's colours.
void Control::SetColour(TColor colour) {
  QPalette palette = native_->widget->palette();
  palette.setColor(QPalette::Window, qt::QColorOf(colour));
  native_->widget->setPalette(palette);
}

// Buttons reset their palette to the system's, so this reaches captions of labels and check boxes.
void Control::SetTextColour(TColor colour) {
  QPalette palette = native_->widget->palette();
  palette.setColor(QPalette::WindowText, qt::QColorOf(colour));
  native_->widget->setPalette(palette);
}

}  // namespace platform
