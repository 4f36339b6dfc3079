// The Qt backend's main window: scrolling working area, restored bounds with the frame, first activation, tab scope.
#include "platform/qt/FormWidget.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/Form.h"
#include "platform/qt/NativeControl.h"
#include "platform/qt/QtApplication.h"

namespace platform {

namespace qt {

namespace {

// A window manager answers a restore with a burst of moves and resizes (an animation, on some
// desktops); the frame is measured once it has been quiet this long.
constexpr int kSettleMilliseconds = 150;
// Fits asked for at most, should the window manager not take the first.
constexpr int kFits = 3;

bool IsRestored(Qt::WindowStates state) {
  return !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

}  // namespace

FormWidget::FormWidget() {
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(true);
  frame->addWidget(scrollArea_);
  // The working area grows with the window; beyond the controls it shows the window colour.
  workArea_ = new QWidget;
  workArea_->setAutoFillBackground(true);
  scrollArea_->setWidget(workArea_);

  settled_.setSingleShot(true);
  settled_.setInterval(kSettleMilliseconds);
  connect(&settled_, &QTimer::timeout, this, [this] { FitRestoredBoundsToFrame(); });
}

void FormWidget::SetWorkAreaSize(QSize size) { workArea_->setMinimumSize(size); }

void FormWidget::SetColour(const QColor& colour) {
  QPalette palette = workArea_->palette();
  palette.setColor(QPalette::Window, colour);
  workArea_->setPalette(palette);
  scrollArea_->viewport()->setPalette(palette);
}

void FormWidget::SetRestoredBounds(const QRect& outer) {
  restored_ = outer;
  fittedClient_ = outer.size();
  armed_ = true;
  setGeometry(outer);
}

void FormWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !armed_ || !IsRestored(windowState())) return;
  // The window has just been restored: a window manager brings back the size the client area
  // had before, which makes the whole window larger by its frame.
  fitsLeft_ = kFits;
  settled_.start();
}

bool FormWidget::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (OnActivate) RunHandler(OnActivate);
        },
        Qt::QueuedConnection);
  }
  const bool handled = QWidget::event(event);
  // The window manager's own moves and resizes put the measuring off until it is done.
  if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && event->spontaneous() && fitsLeft_ > 0)
    settled_.start();
  return handled;
}

bool FormWidget::focusNextPrevChild(bool next) {
  if (!tabScope_ || !tabScope_->isVisible()) return QWidget::focusNextPrevChild(next);
  // The tab stops inside the scope, in the window's tab order.
  std::vector<QWidget*> stops;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if (tabScope_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() &&
        w->isEnabled())
      stops.push_back(w);
  if (stops.empty()) return true;
  const auto at = std::find(stops.begin(), stops.end(), focusWidget());
  QWidget* target = nullptr;
  if (at == stops.end())
    target = next ? stops.front() : stops.back();
  else if (next)
    target = at + 1 == stops.end() ? stops.front() : *(at + 1);
  else
    target = at == stops.begin() ? stops.back() : *(at - 1);
  target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void FormWidget::FitRestoredBoundsToFrame() {
  // Asked of the window system afresh: the frame it draws round the restored window.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize wanted = restored_.size().shrunkBy(frame);
  // Maximized again, or given a size of the user's own, or standing right: nothing more to do.
  const bool ours = size() == fittedClient_ || size() == restored_.size();
  if (!IsRestored(windowState()) || !ours || size() == wanted || fitsLeft_-- <= 0) {
    armed_ = false;
    fitsLeft_ = 0;
    return;
  }
  fittedClient_ = wanted;
  resize(wanted);
  move(restored_.topLeft());  // a window's place is that of its frame
  settled_.start();
}

}  // namespace qt

Form::Form() : Control(qt::MakeNative(new qt::FormWidget)) {
  auto* widget = qt::WidgetAs<qt::FormWidget>(*this);
  Native().children = widget->WorkArea();
  widget->OnActivate = [this] {
    if (OnActivate) OnActivate();
  };
}

Form::~Form() = default;

void Form::SetCaption(std::string_view caption) {
  qt::WidgetAs<qt::FormWidget>(*this)->setWindowTitle(qt::QStringOf(caption));
}

void Form::SetIcon(std::span<const std::uint8_t> ico) {
  const QImage image = QImage::fromData(ico.data(), static_cast<int>(ico.size()), "ICO");
  qt::WidgetAs<qt::FormWidget>(*this)->setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void Form::SetWorkArea(int width, int height) {
  qt::WidgetAs<qt::FormWidget>(*this)->SetWorkAreaSize({width, height});
}

void Form::SetColour(TColor colour) { qt::WidgetAs<qt::FormWidget>(*this)->SetColour(qt::QColorOf(colour)); }

void Form::SetRestoredBounds(const Bounds& outer) {
  qt::WidgetAs<qt::FormWidget>(*this)->SetRestoredBounds({outer.Left, outer.Top, outer.Width, outer.Height});
}

void Form::SetMaximized(bool maximized) {
  auto* widget = qt::WidgetAs<qt::FormWidget>(*this);
  widget->setWindowState(maximized ? widget->windowState() | Qt::WindowMaximized
                                   : widget->windowState() & ~Qt::WindowMaximized);
}

void Form::SetTabOrder(std::initializer_list<Control*> stops) {
  const Control* previous = nullptr;
  for (const Control* stop : stops) {
    if (previous) QWidget::setTabOrder(previous->Native().widget, stop->Native().widget);
    previous = stop;
  }
}

void Form::KeepTabWithin(const Control& panel) {
  qt::WidgetAs<qt::FormWidget>(*this)->KeepTabWithin(panel.Native().widget);
}

void Form::Close() { qt::WidgetAs<qt::FormWidget>(*this)->close(); }

}  // namespace platform
