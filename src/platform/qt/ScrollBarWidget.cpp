// The Qt backend's horizontal slider: a range, a position and a change event that fires only on real changes.
#include "platform/qt/ScrollBarWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "platform/qt/NativeControl.h"
#include "platform/qt/QtApplication.h"

namespace platform {

namespace qt {

namespace {

// The sliders are 12 pixels high and seen on projectors in bright rooms: the arrows stand at
// least 4.5 : 1 against their buttons and the thumb's edge at least 3 : 1 against the trough
// (contrast ratios of relative luminance), whatever the desktop's colours.
const QColor kTroughColour(215, 215, 215);
const QColor kTroughPressedColour(185, 185, 185);
const QColor kButtonColour(245, 245, 245);
const QColor kButtonPressedColour(200, 200, 200);
const QColor kButtonEdgeColour(150, 150, 150);
const QColor kArrowColour(30, 30, 30);
const QColor kThumbColour(120, 120, 120);
const QColor kThumbPressedColour(90, 90, 90);
const QColor kThumbEdgeColour(60, 60, 60);
// With the keyboard focus: a blue thumb, and a dotted frame round the trough, as native
// scroll bars mark it; either alone tells the class which slider the arrow keys move.
const QColor kFocusThumbColour(20, 100, 210);
const QColor kFocusThumbEdgeColour(0, 40, 110);
const QColor kFocusFrameColour(0, 0, 0);

// An arrow pointing left or right: columns of 2, 4, 6 and 8 pixels, centred in its button.
void DrawArrow(QPainter& painter, const QRect& button, bool pointsLeft) {
  constexpr int kColumns = 4;
  const int left = button.left() + (button.width() - kColumns) / 2;
  const int middle = button.top() + button.height() / 2;
  for (int k = 0; k < kColumns; ++k) {
    const int x = pointsLeft ? left + k : left + kColumns - 1 - k;
    painter.fillRect(QRect(x, middle - (k + 1), 1, 2 * (k + 1)), kArrowColour);
  }
}

void DrawButton(QPainter& painter, const QRect& button, bool pointsLeft, bool pressed) {
  if (button.isEmpty()) return;
  painter.fillRect(button, kButtonEdgeColour);
  painter.fillRect(button.adjusted(1, 1, -1, -1), pressed ? kButtonPressedColour : kButtonColour);
  DrawArrow(painter, button, pointsLeft);
}

void DrawFocusFrame(QPainter& painter, const QRect& trough) {
  for (int x = trough.left(); x <= trough.right(); x += 2) {
    painter.fillRect(QRect(x, trough.top(), 1, 1), kFocusFrameColour);
    painter.fillRect(QRect(x, trough.bottom(), 1, 1), kFocusFrameColour);
  }
  for (int y = trough.top(); y <= trough.bottom(); y += 2) {
    painter.fillRect(QRect(trough.left(), y, 1, 1), kFocusFrameColour);
    painter.fillRect(QRect(trough.right(), y, 1, 1), kFocusFrameColour);
  }
}

// The platform's scroll bar geometry and hit testing, with the behaviour and the drawing the
// sliders need in place of the platform's own.
class SliderStyle : public QProxyStyle {
 public:
  explicit SliderStyle(QStyle* base) : QProxyStyle(base) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    switch (hint) {
      // No jump to the place of a click, with the middle button or with the left.
      case SH_ScrollBar_MiddleClickAbsolutePosition:
      case SH_ScrollBar_LeftClickAbsolutePosition:
      // Held in the trough, the slider would jump to the value under the pointer once the
      // thumb came within two pages of it; it goes on paging instead (see timerEvent).
      case SH_Slider_StopMouseOverSlider:
        return 0;
      default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !slider || slider->orientation != Qt::Horizontal) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    auto part = [&](SubControl sub) { return proxy()->subControlRect(CC_ScrollBar, slider, sub, widget); };
    auto pressed = [&](SubControl sub) {
      return (slider->state & State_Sunken) && (slider->activeSubControls & sub);
    };
    const bool focused = slider->state & State_HasFocus;
    painter->save();
    const QRect trough = part(SC_ScrollBarGroove);
    painter->fillRect(trough, kTroughColour);
    for (SubControl page : {SC_ScrollBarSubPage, SC_ScrollBarAddPage})
      if (pressed(page)) painter->fillRect(part(page), kTroughPressedColour);
    if (focused) DrawFocusFrame(*painter, trough);
    DrawButton(*painter, part(SC_ScrollBarSubLine), true, pressed(SC_ScrollBarSubLine));
    DrawButton(*painter, part(SC_ScrollBarAddLine), false, pressed(SC_ScrollBarAddLine));
    const QRect thumb = part(SC_ScrollBarSlider);
    if (!thumb.isEmpty()) {
      painter->fillRect(thumb, focused ? kFocusThumbEdgeColour : kThumbEdgeColour);
      painter->fillRect(thumb.adjusted(1, 1, -1, -1), focused                     ? kFocusThumbColour
                                                      : pressed(SC_ScrollBarSlider) ? kThumbPressedColour
                                                                                    : kThumbColour);
    }
    painter->restore();
  }
};

// One style for all sliders, made over the application's own style and going with the
// application object. A widget does not own the style it is given.
QStyle* SharedSliderStyle() {
  static QPointer<SliderStyle> shared;
  if (!shared) {
    shared = new SliderStyle(QStyleFactory::create(QApplication::style()->name()));
    shared->setParent(qApp);
  }
  return shared;
}

}  // namespace

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setStyle(SharedSliderStyle());
  setSingleStep(ScrollBar::kSmallChange);
  setPageStep(ScrollBar::kLargeChange);
  // QScrollBar inverts its controls by default, which turns the left arrow key into a
  // step to the right on a horizontal bar.
  setInvertedControls(false);
  setFocusPolicy(Qt::StrongFocus);
  // valueChanged is emitted synchronously and only when the stored value differs, whether
  // the change comes from a scroll action, from tracking the dragged thumb or from setValue.
  connect(this, &QAbstractSlider::valueChanged, this, [this] {
    if (OnChange) RunHandler(OnChange);
  });
}

QStyle::SubControl ScrollBarWidget::PartAt(QPoint point) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point, this);
}

void ScrollBarWidget::keyPressEvent(QKeyEvent* event) {
  // Qt maps Up/Down and Page Up/Page Down by the vertical convention (up = larger); a
  // horizontal slider steps to the left on Left, Up and Page Up, as its lowest value lies left.
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      action = SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      action = SliderToMinimum;
      break;
    case Qt::Key_End:
      action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  triggerAction(action);
  event->accept();
}

void ScrollBarWidget::wheelEvent(QWheelEvent* event) {
  // The sliders answer only to their keys, buttons, trough and thumb; the wheel goes on to
  // the scrolling client area.
  event->ignore();
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
  pointer_ = event->position().toPoint();
  QScrollBar::mousePressEvent(event);
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position().toPoint();
  QScrollBar::mouseMoveEvent(event);
}

void ScrollBarWidget::timerEvent(QTimerEvent* event) {
  // The trough's repeat goes on only while the pointer is still in the trough on the side
  // it pages towards: once the thumb has reached the pointer it stops, where the platform
  // would page on to the end of the range.
  const SliderAction action = repeatAction();
  if (action == SliderPageStepAdd || action == SliderPageStepSub) {
    const QStyle::SubControl page = action == SliderPageStepAdd ? QStyle::SC_ScrollBarAddPage
                                                                : QStyle::SC_ScrollBarSubPage;
    if (PartAt(pointer_) != page) {
      setRepeatAction(SliderNoAction);
      return;
    }
  }
  QScrollBar::timerEvent(event);
}

}  // namespace qt

ScrollBar::ScrollBar(Control& parent) : Control(qt::MakeNative(new qt::ScrollBarWidget(qt::ChildrenOf(parent)))) {
  auto* widget = qt::WidgetAs<qt::ScrollBarWidget>(*this);
  // The native look, not the colours of the panel it lies on.
  widget->setPalette(QApplication::palette(widget));
  widget->OnChange = [this] {
    if (OnChange) OnChange();
  };
}

void ScrollBar::SetRange(int min, int max) { qt::WidgetAs<qt::ScrollBarWidget>(*this)->SetRange(min, max); }

int ScrollBar::Position() const { return qt::WidgetAs<qt::ScrollBarWidget>(*this)->Position(); }

void ScrollBar::SetPosition(int position) { qt::WidgetAs<qt::ScrollBarWidget>(*this)->SetPosition(position); }

}  // namespace platform
