// The browser backend's read-only single-line edit box with a flat one-pixel frame, black text on white.
#include "platform/Edit.h"

#include <string>

#include "platform/web/NativeControl.h"

namespace platform {

namespace web {
namespace {

// The browser selects and copies in the box itself; the box only takes the focus.
struct EditBehaviour : Behaviour {
  std::string text;
  bool TakesFocus() const override { return true; }
};

}  // namespace
}  // namespace web

Edit::Edit(Control& parent)
    : Control(web::MakeNative(web::ElementKind::Edit, &parent, std::make_unique<web::EditBehaviour>())) {}

void Edit::SetText(std::string_view text) {
  auto& edit = web::BehaviourOf<web::EditBehaviour>(*this);
  if (edit.text == text) return;
  edit.text = text;
  vorkan_dom_set_text(Native().element, edit.text.c_str());
}

}  // namespace platform
