// A fresh main window for each test, with the chart procedures it runs recorded in order.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceChart.h"
#include "Unit1.h"
#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/ChartBitmap.h"
#include "chart/Viewport.h"
#include "platform/ProcessMessages.h"
#include "platform/qt/Widgets.h"

namespace window_test {

using Calls = std::vector<std::string>;

// The window's components are reached through their widgets, as the user and the screen see them.
using platform::qt::WidgetOf;

// Sets the locale variables for a test and puts the old values back afterwards.
class LocaleOverride {
 public:
  explicit LocaleOverride(const char* lcAll) : lcAll_(qgetenv("LC_ALL")), lcNumeric_(qgetenv("LC_NUMERIC")) {
    qputenv("LC_ALL", lcAll);
    qunsetenv("LC_NUMERIC");
  }
  ~LocaleOverride() {
    Restore("LC_ALL", lcAll_);
    Restore("LC_NUMERIC", lcNumeric_);
  }

 private:
  static void Restore(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  QByteArray lcAll_, lcNumeric_;
};

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    form->OnChartCall = [this](std::string_view call) { calls.emplace_back(call); };
  }

  void TearDown() override {
    form->OnChartCall = nullptr;
    form.reset();
    platform::ProcessMessages();
  }

  // The window itself, as a widget.
  platform::qt::FormWidget* Window() const { return WidgetOf(form.get()); }

  // Shows the window and lets its first activation run to the end.
  void ShowAndActivate() {
    Window()->show();
    QApplication::setActiveWindow(Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    platform::ProcessMessages();
  }

  // The intro hidden by "zum Programm", and the record cleared.
  void StartProgram() {
    ShowAndActivate();
    QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);
    calls.clear();
  }

  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  int Compositions() const { return Count("RedrawChart"); }

  // What the viewport panel shows now, as the window would paint it.
  QImage Viewport() const { return WidgetOf(form->Panel3)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Presses a key as the user would: through the window to the control with the focus.
  void PressKey(Qt::Key key) { QTest::keyClick(Window()->windowHandle(), key); }

  std::unique_ptr<TForm1> form;
  Calls calls;
};

// The number of pixels in which two pictures of the same size differ, and the first of them.
struct ImageDifference {
  int count = 0;
  QPoint first{-1, -1};
};

inline ImageDifference Differences(const QImage& a, const QImage& b) {
  ImageDifference difference;
  if (a.size() != b.size()) return {a.width() * a.height() + 1, {-1, -1}};
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) {
        if (difference.count++ == 0) difference.first = {x, y};
      }
  return difference;
}

// A viewport entirely of one colour.
inline QImage Filled(QRgb colour) {
  QImage image(chart::kViewportWidth, chart::kViewportHeight, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The observed-orbits picture as the viewport shows it alone.
inline QImage ObservedOrbitsAlone() {
  const chart::Picture& p = ReferenceChart::Orbits();
  return QImage(reinterpret_cast<const uchar*>(p.Pixels.data()), p.Width, p.Height, p.Width * 4,
                QImage::Format_RGB32)
      .copy();
}

}  // namespace window_test
