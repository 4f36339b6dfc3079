// The browser backend's single-line edit box with a flat one-pixel frame, black text on white: read-only or editable.
#include "platform/Edit.h"

#include <string>
#include <vector>

#include "platform/web/NativeControl.h"

namespace platform {

namespace web {
namespace {

// The browser types, selects and copies in the box itself; the box takes the focus, and in an
// editable box Return or Enter runs its handler.
struct EditBehaviour : Behaviour {
  std::string text;  // what a read-only box shows; an editable one's text is the page's
  bool editable = false;
  std::function<void()> onEnter;

  bool TakesFocus() const override { return true; }
  void KeyDown(NativeControl&, const Message& message) override {
    if (editable && static_cast<Key>(message.key) == Key::Enter && (message.modifiers & (kAlt | kMeta)) == 0 && onEnter) onEnter();
  }
};

std::string PageText(int element) {
  std::vector<char> buffer(64);
  for (;;) {
    const int length = vorkan_dom_get_text(element, buffer.data(), static_cast<int>(buffer.size()));
    if (length < static_cast<int>(buffer.size())) return std::string(buffer.data(), length);
    buffer.resize(static_cast<std::size_t>(length) + 1);
  }
}

}  // namespace
}  // namespace web

Edit::Edit(Control& parent)
    : Control(web::MakeNative(web::ElementKind::Edit, &parent, std::make_unique<web::EditBehaviour>())) {
  web::BehaviourOf<web::EditBehaviour>(*this).onEnter = [this] {
    if (OnEnter) OnEnter();
  };
}

void Edit::SetText(std::string_view text) {
  auto& edit = web::BehaviourOf<web::EditBehaviour>(*this);
  // What the user typed is the page's: an editable box compares with that.
  if ((edit.editable ? Text() : edit.text) == text) return;
  edit.text = text;
  vorkan_dom_set_text(Native().element, edit.text.c_str());
}

std::string Edit::Text() const {
  const auto& edit = web::BehaviourOf<web::EditBehaviour>(*this);
  return edit.editable ? web::PageText(Native().element) : edit.text;
}

void Edit::SetEditable(int maxCharacters) {
  web::BehaviourOf<web::EditBehaviour>(*this).editable = true;
  vorkan_dom_set_editable(Native().element, maxCharacters);
}

}  // namespace platform
