// Picture holders and the chart view: unscaled, clipped, kept across repaints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <stdexcept>

#include "platform/qt/ChartViewWidget.h"
#include "platform/qt/ImageWidget.h"
#include "platform/qt/PanelWidget.h"

namespace {

// Builds a row-major picture whose pixels are opaque, with red = x % 256, green = y % 256 and blue
// 0x40. For example, (37, 21) gives 0xFF251540, so every checked position has its own distinct
// value.
chart::Picture Gradient(int width, int height) {
  chart::Picture picture;
  picture.Width = width;
  picture.Height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.Pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x % 256) << 16 |
                               static_cast<std::uint32_t>(y % 256) << 8 | 0x40u);
  return picture;
}

// Forces the alpha byte to FF so a picture pixel compares equal to the opaque pixel read back from
// a grab.
QRgb Rgb(std::uint32_t pixel) { return pixel | 0xFF000000u; }

// The 100 x 50 holder is smaller than the 200 x 80 picture. The grab keeps the holder's size, and
// every sampled point, including all four corners, equals the picture pixel at the same
// coordinate: no scaling, origin at top left, the rest cut off.
TEST(ImageTest, ShowsThePictureUnscaledFromTheTopLeftAndClipped) {
  platform::qt::PanelWidget panel(nullptr, QColor(85, 85, 85));
  panel.resize(300, 300);
  auto* image = new platform::qt::ImageWidget(&panel);
  image->setGeometry(10, 24, 100, 50);  // smaller than the picture
  image->SetPicture(Gradient(200, 80));
  const QImage shown = image->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(100, 50));
  for (QPoint p : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49), QPoint(37, 21)})
    EXPECT_EQ(shown.pixel(p), Rgb(image->Picture().At(p.x(), p.y())));
}

// Setting the source does not call it and leaves the picture empty. Two grabs paint twice, yet the
// source runs only once and its 20 x 20 result is kept.
TEST(ImageTest, SourceRunsOnceAtTheFirstPaint) {
  platform::qt::ImageWidget image(nullptr);
  image.resize(20, 20);
  int made = 0;
  image.SetPictureSource([&] {
    ++made;
    return Gradient(20, 20);
  });
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(image.Picture().Pixels.empty());
  (void)image.grab();
  (void)image.grab();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(image.Picture().Width, 20);
}

// The throwing source is tried once over two paints. The outer queued call runs when qWait spins
// the event loop. The inner one runs while the message box's own loop is open, records the box's
// text and icon, and accepts it. boxes == 1 shows the failure is reported once, and the holder
// stays empty.
TEST(ImageTest, AFailingSourceIsReportedOnceAndLeavesTheHolderEmpty) {
  platform::qt::ImageWidget image(nullptr);
  image.resize(20, 20);
  int tries = 0;
  image.SetPictureSource([&]() -> chart::Picture {
    ++tries;
    throw std::runtime_error("JPEG-Fehler #42");
  });
  QString reported;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int boxes = 0;
  (void)image.grab();
  (void)image.grab();
  // The box comes after the paint, from the event loop.
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        // Runs inside the box's own loop once it is open.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
              if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                reported = box->text();
                icon = box->icon();
                box->accept();
              }
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  QTest::qWait(50);
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(reported, QStringLiteral("JPEG-Fehler #42"));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_TRUE(image.Picture().Pixels.empty());
}

// A viewport of 80 x 57 with the view at (-18, -3) inside it.
class ChartViewTest : public testing::Test {
 protected:
  // The view is 104 x 104 at (-18, -3) inside an 80 x 57 viewport, so its visible part starts at
  // (18, 3). Each chart pixel encodes its own position as qRgb(x, y, 200).
  void SetUp() override {
    viewport.setGeometry(0, 0, 80, 57);
    view = new platform::qt::ChartViewWidget(&viewport);
    view->setGeometry(-18, -3, 104, 104);
    chart = QImage(104, 104, QImage::Format_RGB32);
    for (int y = 0; y < 104; ++y)
      for (int x = 0; x < 104; ++x) chart.setPixel(x, y, qRgb(x, y, 200));
  }
  // Converts the grab to RGB32 so its pixels compare directly with those of the RGB32 chart.
  QImage Viewport() { return viewport.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  platform::qt::PanelWidget viewport{nullptr, QColor(255, 255, 255)};
  platform::qt::ChartViewWidget* view = nullptr;
  QImage chart;
};

// Before any Present, every viewport pixel must be white.
TEST_F(ChartViewTest, WhiteBeforeTheFirstPresent) {
  const QImage shown = Viewport();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) ASSERT_EQ(shown.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// Viewport pixel (x, y) must equal chart pixel (x + 18, y + 3); for example, (0, 0) shows qRgb(18,
// 3, 200).
TEST_F(ChartViewTest, ShowsTheChartRegionBehindTheViewport) {
  EXPECT_EQ(view->VisibleRect(), QRect(18, 3, 80, 57));
  view->Present(chart);
  const QImage shown = Viewport();
  for (int y = 0; y < 57; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(shown.pixel(x, y), chart.pixel(x + 18, y + 3)) << x << "," << y;
}

// Present must keep its own copy. Blackening the chart afterwards and repainting still shows
// qRgb(18, 3, 200) at (0, 0). Only the second Present brings in the black.
TEST_F(ChartViewTest, KeepsItsCopyAcrossRepaintsAndChangesOnlyByPresenting) {
  view->Present(chart);
  chart.fill(Qt::black);  // the bitmap goes on changing after the present
  viewport.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewport));
  viewport.repaint();
  EXPECT_EQ(Viewport().pixel(0, 0), qRgb(18, 3, 200));
  view->Present(chart);
  EXPECT_EQ(Viewport().pixel(0, 0), qRgb(0, 0, 0));
}

}  // namespace
