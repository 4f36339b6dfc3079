// What the Qt backend keeps for a control: its widget, and the widget its children go into.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string_view>

#include "platform/Control.h"

namespace platform {

struct NativeControl {
  // The children of a form go into its working area; those of any other control into the
  // control's own widget.
  explicit NativeControl(QWidget* widget, QWidget* children = nullptr)
      : widget(widget), children(children ? children : widget) {}
  // A widget deletes its child widgets, so a child's may be gone already.
  ~NativeControl() { delete widget.data(); }
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  QPointer<QWidget> widget;
  QPointer<QWidget> children;
};

namespace qt {

inline std::unique_ptr<NativeControl> MakeNative(QWidget* widget, QWidget* children = nullptr) {
  return std::make_unique<NativeControl>(widget, children);
}

// The widget a control made in `parent` goes into.
inline QWidget* ChildrenOf(const Control& parent) { return parent.Native().children; }

// The control's widget, as the kind of widget the backend made for it.
template <class Widget>
Widget* WidgetAs(const Control& control) {
  return static_cast<Widget*>(control.Native().widget.data());
}

inline QColor QColorOf(chart::TColor colour) {
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>(colour >> 8 & 0xFFu),
                static_cast<int>(colour >> 16 & 0xFFu));
}

inline QString QStringOf(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace qt
}  // namespace platform
