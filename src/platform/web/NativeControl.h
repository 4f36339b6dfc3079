// What the browser backend keeps for a control: its element of the page, its place, and how it answers input.
#pragma once

#include <memory>

#include "platform/Control.h"
#include "platform/web/Dom.h"

namespace platform {

namespace web {

struct Behaviour;

}  // namespace web

struct NativeControl {
  NativeControl(web::ElementKind kind, NativeControl* parent, std::unique_ptr<web::Behaviour> behaviour);
  // Takes the element, with the elements of its children, off the page.
  ~NativeControl();
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  // Seen when it and all its parents are shown.
  bool Seen() const;
  bool IsWithin(const NativeControl& ancestor) const;

  web::ElementKind kind;
  NativeControl* parent;
  int element;
  Bounds bounds;
  bool shown = true;
  bool enabled = true;
  std::unique_ptr<web::Behaviour> behaviour;
};

namespace web {

// How a kind of control answers the messages meant for it; the default takes no focus and
// ignores everything.
struct Behaviour {
  virtual ~Behaviour() = default;
  virtual bool TakesFocus() const { return false; }
  virtual void Press(NativeControl&, const Message&) {}
  virtual void Move(NativeControl&, const Message&) {}
  virtual void Release(NativeControl&, const Message&) {}
  virtual void KeyDown(NativeControl&, const Message&) {}
  virtual void KeyUp(NativeControl&, const Message&) {}
  virtual void Timer(NativeControl&, int /*token*/) {}
  virtual void FocusChanged(NativeControl&, bool /*focused*/) {}
  // Runs before the browser paints: a picture holder draws what it has not drawn yet.
  virtual void Paint(NativeControl&) {}
};

inline std::unique_ptr<NativeControl> MakeNative(ElementKind kind, const Control* parent,
                                                 std::unique_ptr<Behaviour> behaviour = nullptr) {
  return std::make_unique<NativeControl>(kind, parent ? &parent->Native() : nullptr, std::move(behaviour));
}

// A colour of the layout (0x00BBGGRR) as the page takes it, 0xRRGGBB.
inline int PageRgb(TColor colour) {
  return static_cast<int>((colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu));
}

template <class B>
B& BehaviourOf(const Control& control) {
  return static_cast<B&>(*control.Native().behaviour);
}

}  // namespace web
}  // namespace platform
