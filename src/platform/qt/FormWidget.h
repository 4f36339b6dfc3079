// The Qt backend's main window: scrolling working area, restored bounds with the frame, first activation, tab scope.
#pragma once

#include <functional>

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

class QScrollArea;

namespace platform::qt {

// The controls lie in the working area, which fills the client area and scrolls in it when
// the client area is smaller than the working area's least size.
//
// The restored bounds name the window's outer rectangle, title bar and border included, as
// the user sees it. Qt places and sizes the client area inside the frame, and a window
// manager makes the frame round the restored window known only once it has restored it (it
// may draw a narrower one round a maximized window); so until then the client area stands in
// for the whole window, and the first time the window is restored, once the window manager
// has done so, the client area is made smaller by the frame. A size the user gives the window
// is left alone, then and afterwards.
class FormWidget : public QWidget {
 public:
  FormWidget();

  QWidget* WorkArea() const { return workArea_; }
  void SetWorkAreaSize(QSize size);
  // The working area's colour, which the client area shows beyond it too.
  void SetColour(const QColor& colour);

  // Sets the outer place and size the window takes when it is not maximized.
  void SetRestoredBounds(const QRect& outer);

  // While the widget is shown, Tab and Shift+Tab go round the tab stops inside it only.
  void KeepTabWithin(QWidget* scope) { tabScope_ = scope; }

  // Runs once, as the next event after the shown window first takes the keyboard focus, when
  // Qt has finished the activation and placed the focus.
  std::function<void()> OnActivate;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void FitRestoredBoundsToFrame();

  QScrollArea* scrollArea_ = nullptr;
  QWidget* workArea_ = nullptr;
  QPointer<QWidget> tabScope_;
  bool activated_ = false;

  QRect restored_;
  bool armed_ = false;  // the restored bounds wait to be fitted to the frame
  int fitsLeft_ = 0;    // while the window system settles a restore
  QSize fittedClient_;  // the client size last asked for here
  QTimer settled_;      // runs out once the window system has been quiet for a moment
};

}  // namespace platform::qt
