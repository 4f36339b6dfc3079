// The browser backend's panel: captionless, with a raised one-pixel bevel, its own colour and font; it can be hidden.
#include "platform/Panel.h"

#include "platform/web/NativeControl.h"

namespace platform {

Panel::Panel(Control& parent, TColor colour) : Control(web::MakeNative(web::ElementKind::Panel, &parent)) {
  SetColour(colour);
}

}  // namespace platform
