// The event handlers: their steps in order, how often each composes, nesting, intro and tip.
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include "WindowFixture.h"

namespace window_test {
namespace {

class HandlersTest : public WindowTest {
 protected:
  // Whether the panel, or a control on it, is what the user sees at this point of the window.
  bool Covers(const QWidget* panel, QPoint inWindow) const {
    const QWidget* seen = Window()->childAt(inWindow);
    return seen == panel || panel->isAncestorOf(seen);
  }
};

// With the model alone (the design state) a composition presents twice: the plane frame,
// then the end of the composition; the trailing ShowOverlayOnly presents nothing.
const Calls kRefresh = {"ReadElements", "RedrawChart", "PresentChart", "PresentChart", "ShowOverlayOnly"};

Calls Twice(const Calls& c) {
  Calls both = c;
  both.insert(both.end(), c.begin(), c.end());
  return both;
}

struct PresetCase {
  const char* name;
  platform::Button* TForm1::*button;
  platform::ScrollBar* TForm1::*slider;
  int start;  // where the slider stands before the click
  int preset;
  int compositions;
};

const PresetCase kPresets[] = {
    {"vorkanEccentricityInPlace", &TForm1::Button1, &TForm1::ScrollBar1, 591, 591, 1},
    {"vorkanEccentricityMoved", &TForm1::Button1, &TForm1::ScrollBar1, 700, 591, 2},
    {"nullPeriastronInPlace", &TForm1::Button4, &TForm1::ScrollBar3, 0, 0, 1},
    {"nullPeriastronMoved", &TForm1::Button4, &TForm1::ScrollBar3, 1234, 0, 2},
    {"nullInclinationMoved", &TForm1::Button5, &TForm1::ScrollBar4, 550, 0, 2},
    {"nullInclinationInPlace", &TForm1::Button5, &TForm1::ScrollBar4, 0, 0, 1},
    {"vorkanNodeMoved", &TForm1::Button6, &TForm1::ScrollBar5, 0, 454, 2},
    {"vorkanNodeInPlace", &TForm1::Button6, &TForm1::ScrollBar5, 454, 454, 1},
    {"nullNodeInPlace", &TForm1::Button7, &TForm1::ScrollBar5, 0, 0, 1},
    {"nullNodeMoved", &TForm1::Button7, &TForm1::ScrollBar5, -300, 0, 2},
};

// A preset that moves its slider composes twice (the slider's handler, then its own
// refresh), one that finds the slider in place composes once; the picture is the same.
TEST_F(HandlersTest, PresetsComposeTwiceWhenTheyMoveTheirSliderAndOnceOtherwise) {
  StartProgram();
  for (const PresetCase& c : kPresets) {
    SCOPED_TRACE(c.name);
    WidgetOf(form.get()->*c.slider)->SetPosition(c.start);
    calls.clear();
    QTest::mouseClick(WidgetOf(form.get()->*c.button), Qt::LeftButton);
    EXPECT_EQ(WidgetOf(form.get()->*c.slider)->Position(), c.preset);
    EXPECT_EQ(calls, c.compositions == 2 ? Twice(kRefresh) : kRefresh);
  }
}

TEST_F(HandlersTest, NodePresetsShowTheirAngle) {
  LocaleOverride c("C");
  StartProgram();
  QTest::mouseClick(WidgetOf(form->Button6), Qt::LeftButton);
  EXPECT_EQ(WidgetOf(form->ScrollBar5)->Position(), 454);
  EXPECT_EQ(WidgetOf(form->Edit5)->Text(), QStringLiteral("45.4"));
  QTest::mouseClick(WidgetOf(form->Button7), Qt::LeftButton);
  EXPECT_EQ(WidgetOf(form->ScrollBar5)->Position(), 0);
  EXPECT_EQ(WidgetOf(form->Edit5)->Text(), QStringLiteral("0"));
}

TEST_F(HandlersTest, EverySliderRefreshesOncePerRealChange) {
  StartProgram();
  for (platform::qt::ScrollBarWidget* bar :
       {WidgetOf(form->ScrollBar1), WidgetOf(form->ScrollBar2), WidgetOf(form->ScrollBar3), WidgetOf(form->ScrollBar4),
        WidgetOf(form->ScrollBar5)}) {
    SCOPED_TRACE(bar->Min());
    bar->setFocus();
    calls.clear();
    PressKey(Qt::Key_Right);
    EXPECT_EQ(calls, kRefresh);
    calls.clear();
    PressKey(Qt::Key_Home);
    PressKey(Qt::Key_Home);  // already at Min: nothing
    PressKey(Qt::Key_Left);
    EXPECT_EQ(calls, kRefresh);
    EXPECT_EQ(bar->Position(), bar->Min());
  }
}

TEST_F(HandlersTest, AtTheEndOfItsRangeASliderComposesNothing) {
  StartProgram();
  WidgetOf(form->ScrollBar2)->SetPosition(10);
  WidgetOf(form->ScrollBar2)->setFocus();
  calls.clear();
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_PageUp);
  EXPECT_TRUE(calls.empty());
  WidgetOf(form->ScrollBar1)->SetPosition(995);
  WidgetOf(form->ScrollBar1)->setFocus();
  calls.clear();
  PressKey(Qt::Key_PageDown);
  EXPECT_EQ(WidgetOf(form->ScrollBar1)->Position(), 1000);
  EXPECT_EQ(calls, kRefresh);
}

// One refresh for each position the drag reports; the release composes nothing.
TEST_F(HandlersTest, DraggingASliderRefreshesPerChangedPositionAndNotOnRelease) {
  StartProgram();
  platform::qt::ScrollBarWidget* bar = WidgetOf(form->ScrollBar1);
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Horizontal;
  option.minimum = bar->Min();
  option.maximum = bar->Max();
  option.sliderPosition = option.sliderValue = bar->Position();
  option.pageStep = bar->pageStep();
  const QPoint grab =
      bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  };
  std::vector<int> positions;
  send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
  EXPECT_EQ(Compositions(), 0);
  for (int dx : {2, 4, 4, 9, 5}) {
    send(QEvent::MouseMove, grab + QPoint(dx, 0), Qt::LeftButton);
    if (positions.empty() || positions.back() != bar->Position()) positions.push_back(bar->Position());
  }
  const int duringDrag = Compositions();
  send(QEvent::MouseButtonRelease, grab + QPoint(5, 0), Qt::NoButton);
  EXPECT_EQ(Compositions(), duringDrag);
  EXPECT_EQ(duringDrag, static_cast<int>(positions.size()) - (positions.front() == 591 ? 1 : 0));
  EXPECT_GE(duringDrag, 3);
}

TEST_F(HandlersTest, CheckBoxesProcessPendingMessagesFirst) {
  StartProgram();
  calls.clear();
  QTest::mouseClick(WidgetOf(form->CheckBox1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));  // model off
  EXPECT_FALSE(WidgetOf(form->CheckBox1)->Checked());
  // Model off: ShowOverlayOnly presents inside the composition and again after it.
  EXPECT_EQ(calls, (Calls{"ProcessMessages", "ReadElements", "RedrawChart", "PresentChart", "PresentChart",
                          "ShowOverlayOnly", "PresentChart"}));

  calls.clear();
  QTest::mouseClick(WidgetOf(form->CheckBox2), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));  // observed orbits on
  EXPECT_EQ(calls, (Calls{"ProcessMessages", "ShowOverlayOnly", "PresentChart", "ReadElements"}))
      << "with the model off nothing is composed";

  calls.clear();
  QTest::mouseClick(WidgetOf(form->CheckBox1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));  // model on again
  EXPECT_EQ(calls, (Calls{"ProcessMessages", "ReadElements", "RedrawChart", "PresentChart", "ShowOverlayOnly"}));

  calls.clear();
  QTest::mouseClick(WidgetOf(form->CheckBox2), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));  // observed orbits off
  EXPECT_EQ(calls, (Calls{"ProcessMessages", "ShowOverlayOnly", "ReadElements", "RedrawChart", "PresentChart",
                          "PresentChart"}))
      << "with the model on the composition follows, without a trailing ShowOverlayOnly";
}

TEST_F(HandlersTest, ModelOffTogglingTheObservedOrbitsSwitchesTheViewportWithoutComposing) {
  StartProgram();
  QTest::mouseClick(WidgetOf(form->CheckBox1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(Differences(Viewport(), Filled(qRgb(255, 255, 255))).count, 0);
  for (bool overlay : {true, false, true}) {
    SCOPED_TRACE(overlay);
    calls.clear();
    QTest::mouseClick(WidgetOf(form->CheckBox2), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
    EXPECT_EQ(Compositions(), 0);
    EXPECT_EQ(Differences(Viewport(), overlay ? ObservedOrbitsAlone() : Filled(qRgb(255, 255, 255))).count, 0);
  }
}

// A second click that waits in the queue runs, with its whole handler, inside the first
// handler's message processing; the last composition matches the final state.
TEST_F(HandlersTest, ASecondCheckBoxClickRunsNestedInsideTheFirst) {
  StartProgram();
  const QPoint at(6, 8);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(WidgetOf(form->CheckBox1),
                                new QMouseEvent(type, at, WidgetOf(form->CheckBox1)->mapToGlobal(at), Qt::LeftButton,
                                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                Qt::NoModifier));
  calls.clear();
  QTest::mouseClick(WidgetOf(form->CheckBox1), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(WidgetOf(form->CheckBox1)->Checked()) << "toggled twice";
  const Calls inner = {"ProcessMessages", "ReadElements", "RedrawChart", "PresentChart", "PresentChart",
                       "ShowOverlayOnly"};
  Calls expected = {"ProcessMessages"};
  expected.insert(expected.end(), inner.begin(), inner.end());
  expected.insert(expected.end(), inner.begin() + 1, inner.end());
  EXPECT_EQ(calls, expected);
  const ReferenceChart design(model::kDesignPositions, true, false);
  EXPECT_EQ(Differences(Viewport(), design.VisibleRegion()).count, 0);
}

TEST_F(HandlersTest, QueuedSliderKeyRunsInsideZumProgramm) {
  ShowAndActivate();
  QCoreApplication::postEvent(WidgetOf(form->ScrollBar1),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
  calls.clear();
  QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);
  EXPECT_EQ(WidgetOf(form->ScrollBar1)->Position(), 592);
  Calls expected = {"ProcessMessages"};
  expected.insert(expected.end(), kRefresh.begin(), kRefresh.end());
  expected.insert(expected.end(), {"RedrawChart", "PresentChart", "PresentChart", "ShowOverlayOnly"});
  EXPECT_EQ(calls, expected);
}

TEST_F(HandlersTest, IntroAndTipPanels) {
  ShowAndActivate();
  calls.clear();
  QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);  // "zum Programm"
  EXPECT_FALSE(WidgetOf(form->Panel5)->isVisible());
  EXPECT_EQ(calls.front(), "ProcessMessages");
  EXPECT_EQ(Compositions(), 1);
  EXPECT_EQ(QApplication::focusWidget(), Window()) << "the window itself, no control";

  const QImage chartBefore = Viewport();
  calls.clear();
  QTest::mouseClick(WidgetOf(form->Button9), Qt::LeftButton);  // "Tipp"
  EXPECT_TRUE(WidgetOf(form->Panel6)->isVisible());
  EXPECT_TRUE(Covers(WidgetOf(form->Panel6), WidgetOf(form->Panel2)->mapTo(Window(), QPoint(100, 50))));
  EXPECT_TRUE(Covers(WidgetOf(form->Panel4), WidgetOf(form->Panel4)->mapTo(Window(), QPoint(100, 100))))
      << "the sliders stay usable";
  EXPECT_TRUE(calls.empty());

  WidgetOf(form->Button2)->click();  // "Info", covered by the tip but reachable with Tab
  EXPECT_TRUE(WidgetOf(form->Panel5)->isVisible());
  EXPECT_TRUE(Covers(WidgetOf(form->Panel5), WidgetOf(form->Panel6)->mapTo(Window(), QPoint(100, 150))))
      << "the intro covers the tip";
  EXPECT_TRUE(calls.empty());

  QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);
  EXPECT_TRUE(WidgetOf(form->Panel6)->isVisible()) << "the tip keeps its state";
  WidgetOf(form->Button10)->setFocus();
  calls.clear();
  QTest::keyClick(Window()->windowHandle(), Qt::Key_Space);  // "Tipp schließen"
  EXPECT_FALSE(WidgetOf(form->Panel6)->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Window()) << "the window itself, no control";
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Differences(Viewport(), chartBefore).count, 0) << "the tip leaves the chart untouched";

  // Showing a shown panel or hiding a hidden one changes nothing.
  form->Button10Click(nullptr);
  EXPECT_FALSE(WidgetOf(form->Panel6)->isVisible());
  form->Button9Click(nullptr);
  form->Button9Click(nullptr);
  EXPECT_TRUE(WidgetOf(form->Panel6)->isVisible());
}

// A double click on a button that hides its panel: the second click would land on whatever
// the panel covered. "Tipp schließen" lies exactly over "Ende", "zum Programm" over the
// periastron slider's trough. The uncovered control ignores it; the program goes on.
TEST_F(HandlersTest, TheSecondClickOfADoubleClickLeavesAnUncoveredControlAlone) {
  StartProgram();
  QTest::mouseClick(WidgetOf(form->Button9), Qt::LeftButton);  // "Tipp"
  ASSERT_TRUE(WidgetOf(form->Panel6)->isVisible());
  const QPoint overEnde = WidgetOf(form->Button3)->mapTo(Window(), WidgetOf(form->Button3)->rect().center());
  ASSERT_EQ(Window()->childAt(overEnde), WidgetOf(form->Button10));
  calls.clear();
  QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, overEnde);
  EXPECT_FALSE(WidgetOf(form->Panel6)->isVisible());
  EXPECT_TRUE(Window()->isVisible()) << "\"Ende\" took the second click";
  EXPECT_TRUE(form->Chart().HasChartBitmap());
  EXPECT_FALSE(WidgetOf(form->Button3)->isDown());

  // "Info", then a double click on "zum Programm" where it lies over the periastron slider's
  // trough, right of the thumb.
  QTest::mouseClick(WidgetOf(form->Button2), Qt::LeftButton);
  ASSERT_TRUE(WidgetOf(form->Panel5)->isVisible());
  const QPoint overTrough = WidgetOf(form->ScrollBar3)->mapTo(Window(), QPoint(46, 6));
  ASSERT_EQ(Window()->childAt(overTrough), WidgetOf(form->Button8));
  QStyleOptionSlider option;
  option.initFrom(WidgetOf(form->ScrollBar3));
  option.subControls = QStyle::SC_All;
  option.orientation = Qt::Horizontal;
  option.minimum = WidgetOf(form->ScrollBar3)->Min();
  option.maximum = WidgetOf(form->ScrollBar3)->Max();
  option.sliderPosition = option.sliderValue = WidgetOf(form->ScrollBar3)->Position();
  option.pageStep = 10;
  option.singleStep = 1;
  ASSERT_EQ(WidgetOf(form->ScrollBar3)->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(46, 6),
                                                              WidgetOf(form->ScrollBar3)),
            QStyle::SC_ScrollBarAddPage);
  calls.clear();
  QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, overTrough);
  EXPECT_FALSE(WidgetOf(form->Panel5)->isVisible());
  EXPECT_EQ(WidgetOf(form->ScrollBar3)->Position(), 0) << "the slider took the second click";
  EXPECT_EQ(Compositions(), 1) << "only \"zum Programm\" composes";
}

}  // namespace
}  // namespace window_test
