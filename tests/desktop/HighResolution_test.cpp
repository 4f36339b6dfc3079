// The window on a high-resolution screen: chart pixels enlarged without blending, text and layout scaled with it.
#include <QRandomGenerator>
#include <QSet>
#include <QWidget>
#include <cmath>

#include "WindowFixture.h"
#include "chart/Viewport.h"

namespace window_test {
namespace {

// Device pixels per layout pixel on the test's screen (QT_SCALE_FACTOR).
double ScreenRatio() { return qApp->devicePixelRatio(); }

bool IsWholeRatio(double ratio) { return std::abs(ratio - std::round(ratio)) < 1e-9; }

// The layout pixel beneath the centre of a device pixel.
int LayoutPixel(int device, double ratio) { return static_cast<int>(std::floor((device + 0.5) / ratio)); }

// Compares a screen rendering at `ratio` with the picture it shows in layout pixels. At a whole
// ratio each screen pixel must be the picture's pixel beneath its centre. At a fractional one
// the screen's pixel grid does not line up with the picture's, and which neighbour a boundary
// pixel takes is the painter's rounding; it must still be one of the picture's own colours
// from that place, never a blend.
ImageDifference EnlargementDifferences(const QImage& screen, const QImage& picture, double ratio) {
  ImageDifference difference;
  const int reach = IsWholeRatio(ratio) ? 0 : 1;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      const QRgb shown = screen.pixel(x, y) & 0xFFFFFFu;
      const int px = LayoutPixel(x, ratio), py = LayoutPixel(y, ratio);
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const QPoint p(px + dx, py + dy);
          found = picture.rect().contains(p) && (picture.pixel(p) & 0xFFFFFFu) == shown;
        }
      if (!found && difference.count++ == 0) difference.first = {x, y};
    }
  }
  return difference;
}

QSize DeviceSize(QSize layout, double ratio) {
  return {qRound(layout.width() * ratio), qRound(layout.height() * ratio)};
}

// A chart whose every pixel has a colour of its own, so that any blend or any shift by a
// pixel shows as a colour in the wrong place.
QImage NoiseChart() {
  QImage chart(chart::kChartWidth, chart::kChartHeight, QImage::Format_RGB32);
  QRandomGenerator random(1040);
  for (int y = 0; y < chart.height(); ++y)
    for (int x = 0; x < chart.width(); ++x) chart.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
  return chart;
}

TEST(ChartViewOnHighResolutionScreen, EveryScreenPixelIsTheChartPixelBeneathIt) {
  const double ratio = ScreenRatio();
  ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
  // The viewport panel and the view inside it, as the window lays them out.
  QWidget viewport;
  viewport.setFixedSize(chart::kViewportWidth, chart::kViewportHeight);
  auto* view = new platform::qt::ChartViewWidget(&viewport);
  view->setGeometry(-chart::kViewportLeft, -chart::kViewportTop, chart::kChartWidth, chart::kChartHeight);
  viewport.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewport));

  const QImage chart = NoiseChart();
  view->Present(chart);
  const QPixmap shown = viewport.grab();
  EXPECT_EQ(shown.devicePixelRatio(), ratio);
  const QImage screen = shown.toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(screen.size(), DeviceSize(viewport.size(), ratio));
  const QImage region =
      chart.copy(chart::kViewportLeft, chart::kViewportTop, chart::kViewportWidth, chart::kViewportHeight);
  const ImageDifference difference = EnlargementDifferences(screen, region, ratio);
  EXPECT_EQ(difference.count, 0) << "first at " << difference.first.x() << "," << difference.first.y();

  // Enlarging loses no chart pixel, whatever the ratio: a lost column would break a line.
  QSet<QRgb> shownColours;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) shownColours.insert(screen.pixel(x, y) & 0xFFFFFFu);
  int lost = 0;
  for (int y = 0; y < region.height(); ++y)
    for (int x = 0; x < region.width(); ++x) lost += !shownColours.contains(region.pixel(x, y) & 0xFFFFFFu);
  EXPECT_EQ(lost, 0);
}

using HighResolutionWindowTest = WindowTest;

TEST_F(HighResolutionWindowTest, ViewportShowsTheComposedChartEnlarged) {
  const double ratio = ScreenRatio();
  ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
  StartProgram();
  // The tip's fit over the observed orbits: black, near-black, red and blue strokes on white.
  const model::SliderPositions fit{591, 248, 3292, 1363, 454};
  WidgetOf(form->ScrollBar1)->SetPosition(fit.Eccentricity);
  WidgetOf(form->ScrollBar2)->SetPosition(fit.SemiMajorAxis);
  WidgetOf(form->ScrollBar3)->SetPosition(fit.PeriastronAngle);
  WidgetOf(form->ScrollBar4)->SetPosition(fit.Inclination);
  WidgetOf(form->ScrollBar5)->SetPosition(fit.NodeAngle);
  WidgetOf(form->CheckBox2)->click();
  const ReferenceChart reference(fit, true, true);

  const QImage screen = WidgetOf(form->Panel3)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(screen.size(), DeviceSize({chart::kViewportWidth, chart::kViewportHeight}, ratio));
  const ImageDifference difference = EnlargementDifferences(screen, reference.VisibleRegion(), ratio);
  EXPECT_EQ(difference.count, 0) << "first at " << difference.first.x() << "," << difference.first.y();
}

// The layout keeps its proportions: each area of the working area sits at its design place
// times the ratio, as the window's own rendering shows.
TEST_F(HighResolutionWindowTest, PanelsStandAtTheirDesignPlacesTimesTheRatio) {
  const double ratio = ScreenRatio();
  ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
  StartProgram();
  const QImage window = Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(window.size(), DeviceSize(Window()->size(), ratio));
  const QPoint workArea = WidgetOf(form->Panel3)->mapTo(Window(), QPoint(0, 0));  // the viewport at the design's (0, 0)
  struct Place {
    const char* name;
    QPoint design;
    QRgb colour;
  };
  const Place places[] = {
      {"viewport, grey outside the plane frame", {20, 20}, qRgb(200, 200, 200)},
      {"gap between the viewport and the right strips", {804, 300}, qRgb(92, 92, 92)},
      {"upper right strip", {900, 150}, qRgb(85, 85, 85)},
      {"gap between the right strips", {900, 332}, qRgb(92, 92, 92)},
      {"lower right strip", {900, 540}, qRgb(85, 85, 85)},
      {"gap above the bottom strip", {400, 573}, qRgb(92, 92, 92)},
      {"bottom strip", {500, 650}, qRgb(85, 85, 85)},
      {"right of the working area", {1030, 300}, qRgb(92, 92, 92)},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const QPointF layout = QPointF(place.design + workArea) + QPointF(0.5, 0.5);
    const QPoint device(static_cast<int>(layout.x() * ratio), static_cast<int>(layout.y() * ratio));
    ASSERT_TRUE(window.rect().contains(device));
    EXPECT_EQ(window.pixel(device) & 0xFFFFFFu, place.colour & 0xFFFFFFu);
  }
}

// The ink of light text on a strip: the bounding box of the pixels much brighter than the strip.
QRect TextInk(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 170) ink |= QRect(x, y, 1, 1);
  return ink;
}

// Text grows with the layout and is drawn at the screen's resolution, not as the design-size
// rendering enlarged, which would look blocky or blurred.
TEST_F(HighResolutionWindowTest, TextGrowsWithTheLayoutAndIsDrawnAtTheScreensResolution) {
  const double ratio = ScreenRatio();
  ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
  StartProgram();
  const QRect caption = WidgetOf(form->Label1)->geometry();  // "Exzentrizität  e" on the bottom strip
  const QImage screen = WidgetOf(form->Panel1)->grab(caption).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(screen.size(), DeviceSize(caption.size(), ratio));
  QImage design(caption.size(), QImage::Format_RGB32);  // the same caption at one device pixel per layout pixel
  design.setDevicePixelRatio(1.0);
  WidgetOf(form->Panel1)->render(&design, QPoint(), QRegion(caption));

  const QRect inkOnScreen = TextInk(screen), inkAtDesign = TextInk(design);
  ASSERT_FALSE(inkAtDesign.isEmpty());
  ASSERT_FALSE(inkOnScreen.isEmpty());
  EXPECT_NEAR(inkOnScreen.width(), inkAtDesign.width() * ratio, 2 * ratio);
  EXPECT_NEAR(inkOnScreen.height(), inkAtDesign.height() * ratio, 2 * ratio);

  // An enlarged rendering repeats each design pixel over a square of screen pixels; text drawn
  // at the screen's resolution has edges that cut through the squares. (At a fractional ratio
  // the squares of an enlargement differ in size, and the sizes above are the check.)
  if (!IsWholeRatio(ratio)) return;
  const int block = static_cast<int>(std::round(ratio));
  int blocksWithDetail = 0;
  for (int y = inkOnScreen.top() / block * block; y + block <= screen.height(); y += block)
    for (int x = inkOnScreen.left() / block * block; x + block <= screen.width(); x += block) {
      const QRgb corner = screen.pixel(x, y);
      bool uniform = true;
      for (int dy = 0; dy < block && uniform; ++dy)
        for (int dx = 0; dx < block && uniform; ++dx) uniform = screen.pixel(x + dx, y + dy) == corner;
      if (!uniform) ++blocksWithDetail;
    }
  EXPECT_GT(blocksWithDetail, 20);
}

}  // namespace
}  // namespace window_test
