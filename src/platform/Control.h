// What every control has: place, visibility, enabled state, focus, font, colours; it owns the controls made in it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "chart/Colour.h"
#include "platform/Font.h"

namespace platform {

using chart::TColor;

// A place and size in layout pixels (96 to the inch), relative to the parent's client area.
struct Bounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// What a backend keeps for a control (a widget, an element of the page); each backend defines it.
struct NativeControl;

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Makes a control of kind T inside this one, as T(*this, args...); this one owns it. A
  // control made later lies above those made before it.
  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* made = control.get();
    children_.push_back(std::move(control));
    return made;
  }

  void SetBounds(const Bounds& bounds);
  // For labels, which take their size from their caption.
  void MoveTo(int left, int top);

  // A control is seen when it and all its parents are shown. Hiding a control that holds the
  // keyboard focus, or whose child holds it, passes the focus to the window itself.
  void Show();
  void Hide();

  // A disabled control takes no input and is passed over by Tab.
  void SetEnabled(bool enabled);

  void SetFocus();

  void SetFont(const Font& font);
  // The background colour, which labels and check boxes inside the control show too.
  virtual void SetColour(TColor colour);
  // The colour of the text of the control and of the labels inside it.
  void SetTextColour(TColor colour);

  NativeControl& Native() const { return *native_; }  // for the backend

 protected:
  explicit Control(std::unique_ptr<NativeControl> native);

 private:
  // Declared first, destroyed last: the native part goes first and takes its children's along
  // (a widget deletes its child widgets), so no native part outlives the control it belongs to.
  std::vector<std::unique_ptr<Control>> children_;
  std::unique_ptr<NativeControl> native_;
};

}  // namespace platform
