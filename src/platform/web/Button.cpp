// The browser backend's push button: a click event, pressed by the mouse, Space or Enter while it has the focus.
#include "platform/Button.h"

#include <string>

#include "platform/web/ClickBehaviour.h"

namespace platform {

Button::Button(Control& parent, std::string_view caption)
    : Control(web::MakeNative(web::ElementKind::Button, &parent, std::make_unique<web::ClickBehaviour>(true))) {
  vorkan_dom_set_text(Native().element, std::string(caption).c_str());
  web::BehaviourOf<web::ClickBehaviour>(*this).onClick = [this] {
    if (OnClick) OnClick();
  };
}

}  // namespace platform
