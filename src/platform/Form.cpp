// The main window: its restored place and size are those of the whole window, frame included.
#include "platform/Form.h"

#include <QEvent>
#include <QMargins>
#include <QWindow>

namespace platform {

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

Form::Form() {
  settled_.setSingleShot(true);
  settled_.setInterval(kSettleMilliseconds);
  connect(&settled_, &QTimer::timeout, this, [this] { FitRestoredBoundsToFrame(); });
}

void Form::SetRestoredBounds(const QRect& outer) {
  restored_ = outer;
  fittedClient_ = outer.size();
  armed_ = true;
  setGeometry(outer);
}

void Form::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !armed_ || !IsRestored(windowState())) return;
  // The window has just been restored: a window manager brings back the size the client area
  // had before, which makes the whole window larger by its frame.
  fitsLeft_ = kFits;
  settled_.start();
}

bool Form::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The window manager's own moves and resizes put the measuring off until it is done.
  if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && event->spontaneous() && fitsLeft_ > 0)
    settled_.start();
  return handled;
}

void Form::FitRestoredBoundsToFrame() {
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

}  // namespace platform
