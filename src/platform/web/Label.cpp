// The browser backend's label: sizes itself to its caption and shows its panel's colour behind it.
#include "platform/Label.h"

#include <string>

#include "platform/web/NativeControl.h"

namespace platform {

Label::Label(Control& parent) : Control(web::MakeNative(web::ElementKind::Label, &parent)) {}

void Label::SetCaption(std::string_view caption) { vorkan_dom_set_text(Native().element, std::string(caption).c_str()); }

void Label::SetWordWrapWidth(int width) { vorkan_dom_set_wrap_width(Native().element, width); }

}  // namespace platform
