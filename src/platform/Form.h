// The main window: its restored place and size are those of the whole window, frame included.
#pragma once

#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

namespace platform {

// The restored bounds name the window's outer rectangle, title bar and border included, as
// the user sees it. Qt places and sizes the client area inside the frame, and a window
// manager makes the frame round the restored window known only once it has restored it (it
// may draw a narrower one round a maximized window); so until then the client area stands in
// for the whole window, and the first time the window is restored, once the window manager
// has done so, the client area is made smaller by the frame. A size the user gives the window
// is left alone, then and afterwards.
class Form : public QWidget {
 public:
  Form();

  // Sets the outer place and size the window takes when it is not maximized.
  void SetRestoredBounds(const QRect& outer);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitRestoredBoundsToFrame();

  QRect restored_;
  bool armed_ = false;  // the restored bounds wait to be fitted to the frame
  int fitsLeft_ = 0;    // while the window system settles a restore
  QSize fittedClient_;  // the client size last asked for here
  QTimer settled_;      // runs out once the window system has been quiet for a moment
};

}  // namespace platform
