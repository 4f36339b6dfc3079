// The viewport: what it shows after the handlers, and the two mended faults of the original.
#include "WindowFixture.h"

namespace window_test {
namespace {

using ViewportTest = WindowTest;

struct ViewCase {
  const char* name;
  model::SliderPositions positions;
  bool model, overlay;
};

const ViewCase kViews[] = {
    {"designModelAlone", model::kDesignPositions, true, false},
    {"tipFitOverObservedOrbits", {591, 248, 3292, 1363, 454}, true, true},
    {"observedOrbitsAlone", {300, 400, 1200, 900, -450}, false, true},
    {"white", {0, 550, 0, 0, 0}, false, false},
    {"orbitLargerThanTheBitmap", {591, 550, 0, 0, 0}, true, false},
};

void SetControls(TForm1& form, const ViewCase& c) {
  WidgetOf(form.ScrollBar1)->SetPosition(c.positions.Eccentricity);
  WidgetOf(form.ScrollBar2)->SetPosition(c.positions.SemiMajorAxis);
  WidgetOf(form.ScrollBar3)->SetPosition(c.positions.PeriastronAngle);
  WidgetOf(form.ScrollBar4)->SetPosition(c.positions.Inclination);
  WidgetOf(form.ScrollBar5)->SetPosition(c.positions.NodeAngle);
  if (WidgetOf(form.CheckBox1)->Checked() != c.model) WidgetOf(form.CheckBox1)->click();
  if (WidgetOf(form.CheckBox2)->Checked() != c.overlay) WidgetOf(form.CheckBox2)->click();
}

// After "zum Programm" the viewport holds exactly the chart region x 180..979, y 30..599 of
// a chart composed apart for the same controls.
TEST_F(ViewportTest, AfterZumProgrammTheViewportIsTheChartRegion) {
  ShowAndActivate();
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.name);
    SetControls(*form, c);
    QTest::mouseClick(WidgetOf(form->Button2), Qt::LeftButton);  // "Info"
    QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);  // "zum Programm"
    const ReferenceChart reference(c.positions, c.model, c.overlay);
    const ImageDifference difference = Differences(Viewport(), reference.VisibleRegion());
    EXPECT_EQ(difference.count, 0) << "first at " << difference.first.x() << "," << difference.first.y();
  }
}

// The original's viewport showed white wherever the window system repainted it, until the
// next refresh. The view keeps the last presented chart and paints it again.
TEST_F(ViewportTest, MendARepaintShowsTheLastPresentedChart) {
  StartProgram();
  WidgetOf(form->ScrollBar3)->SetPosition(900);
  const ReferenceChart reference({591, 270, 900, 550, 0}, true, false);
  ASSERT_EQ(Differences(Viewport(), reference.VisibleRegion()).count, 0);
  calls.clear();
  // Covered and uncovered, minimized and restored, repainted.
  QWidget cover;
  cover.setGeometry(Window()->geometry());
  cover.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
  cover.hide();
  Window()->showMinimized();
  platform::ProcessMessages();
  Window()->showMaximized();
  platform::ProcessMessages();
  WidgetOf(form->Panel3)->repaint();
  WidgetOf(form->PaintBox1)->update();
  platform::ProcessMessages();
  EXPECT_TRUE(calls.empty()) << "nothing recomposes or presents by itself";
  EXPECT_EQ(Differences(Viewport(), reference.VisibleRegion()).count, 0);
  EXPECT_EQ(
      Differences(Window()->grab(WidgetOf(form->Panel3)->geometry()).toImage().convertToFormat(QImage::Format_RGB32),
                  reference.VisibleRegion())
          .count,
      0);
}

// The original's "zum Programm" composed without the trailing ShowOverlayOnly, so with
// "Modell-Ellipse" cleared the model stayed on the viewport.
TEST_F(ViewportTest, MendZumProgrammLeavesTheViewportAsTheCheckBoxesAsk) {
  ShowAndActivate();
  QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);
  for (bool overlay : {false, true}) {
    SCOPED_TRACE(overlay);
    SetControls(*form, {"", {700, 300, 450, 1000, 200}, false, overlay});
    QTest::mouseClick(WidgetOf(form->Button2), Qt::LeftButton);
    calls.clear();
    QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);
    EXPECT_EQ(calls.back(), "PresentChart");
    EXPECT_EQ(calls[calls.size() - 2], "ShowOverlayOnly");
    EXPECT_EQ(Differences(Viewport(), overlay ? ObservedOrbitsAlone() : Filled(qRgb(255, 255, 255))).count, 0);
  }
}

TEST_F(ViewportTest, PresentingUnderTheIntroChangesNothingVisible) {
  ShowAndActivate();
  const QRect viewportInWindow = WidgetOf(form->Panel3)->geometry();
  const QImage before = Window()->grab(viewportInWindow).toImage();
  WidgetOf(form->ScrollBar1)->SetPosition(100);  // composes behind the intro
  EXPECT_GT(Count("PresentChart"), 0);
  EXPECT_EQ(Differences(Window()->grab(viewportInWindow).toImage(), before).count, 0);
}

}  // namespace
}  // namespace window_test
