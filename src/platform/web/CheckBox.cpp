// The browser backend's two-state check box, whose click event sees the new state.
#include "platform/CheckBox.h"

#include <string>

#include "platform/web/ClickBehaviour.h"

namespace platform {

namespace web {
namespace {

// The whole box takes the click, caption or not; Enter does nothing, as on the desktop.
struct CheckBoxBehaviour : ClickBehaviour {
  explicit CheckBoxBehaviour() : ClickBehaviour(false) {}

  void Click() override {
    SetChecked(!checked);
    ClickBehaviour::Click();
  }

  void SetChecked(bool on) {
    checked = on;
    vorkan_dom_set_state(element, "checked", on ? 1 : 0);
  }

  int element = 0;
  bool checked = false;
};

}  // namespace
}  // namespace web

CheckBox::CheckBox(Control& parent, std::string_view caption)
    : Control(web::MakeNative(web::ElementKind::CheckBox, &parent, std::make_unique<web::CheckBoxBehaviour>())) {
  vorkan_dom_set_text(Native().element, std::string(caption).c_str());
  auto& box = web::BehaviourOf<web::CheckBoxBehaviour>(*this);
  box.element = Native().element;
  box.onClick = [this] {
    if (OnClick) OnClick();
  };
}

bool CheckBox::Checked() const { return web::BehaviourOf<web::CheckBoxBehaviour>(*this).checked; }

void CheckBox::SetChecked(bool checked) { web::BehaviourOf<web::CheckBoxBehaviour>(*this).SetChecked(checked); }

}  // namespace platform
