// For tests: the Qt widget behind each control, to drive it and look at it as the user and the screen do.
#pragma once

#include "platform/Button.h"
#include "platform/ChartView.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/ScrollBar.h"
#include "platform/qt/ButtonWidget.h"
#include "platform/qt/ChartViewWidget.h"
#include "platform/qt/CheckBoxWidget.h"
#include "platform/qt/EditWidget.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/ImageWidget.h"
#include "platform/qt/LabelWidget.h"
#include "platform/qt/NativeControl.h"
#include "platform/qt/PanelWidget.h"
#include "platform/qt/ScrollBarWidget.h"

namespace platform::qt {

// Gives the widget kept in the control's native record, typed only as QWidget; overload resolution
// picks this one when the pointer's static type is Control or a type without its own overload
// below. The pointer must not be null, because it is dereferenced.
inline QWidget* WidgetOf(const Control* control) { return control->Native().widget; }
// Each overload below is chosen by the pointer's static type, since an exact match beats the
// conversion to Control*. A Form* gives a FormWidget*, while the same form passed as Control*
// gives a plain QWidget*.
inline FormWidget* WidgetOf(const Form* form) { return WidgetAs<FormWidget>(*form); }
inline PanelWidget* WidgetOf(const Panel* panel) { return WidgetAs<PanelWidget>(*panel); }
inline LabelWidget* WidgetOf(const Label* label) { return WidgetAs<LabelWidget>(*label); }
inline ScrollBarWidget* WidgetOf(const ScrollBar* bar) { return WidgetAs<ScrollBarWidget>(*bar); }
inline EditWidget* WidgetOf(const Edit* edit) { return WidgetAs<EditWidget>(*edit); }
inline ButtonWidget* WidgetOf(const Button* button) { return WidgetAs<ButtonWidget>(*button); }
inline CheckBoxWidget* WidgetOf(const CheckBox* box) { return WidgetAs<CheckBoxWidget>(*box); }
inline ImageWidget* WidgetOf(const Image* image) { return WidgetAs<ImageWidget>(*image); }
inline ChartViewWidget* WidgetOf(const ChartView* view) { return WidgetAs<ChartViewWidget>(*view); }

}  // namespace platform::qt
