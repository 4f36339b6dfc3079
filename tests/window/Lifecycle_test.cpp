// Creation, the one activation, the keyboard focus at start, "Ende" and the close box.
#include <QMouseEvent>

#include "WindowFixture.h"

namespace window_test {
namespace {

using LifecycleTest = WindowTest;

const Calls kActivation = {"ProcessMessages", "ReadElements", "RedrawChart", "PresentChart", "PresentChart"};

TEST_F(LifecycleTest, BuildingTheWindowRunsNoHandlerAndCreatesAWhiteBitmap) {
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(form->Chart().HasChartBitmap());
  const chart::ChartBitmap& bitmap = form->Chart().Bitmap();
  EXPECT_EQ(bitmap.Width(), 1040);
  EXPECT_EQ(bitmap.Height(), 1040);
  EXPECT_TRUE(std::all_of(bitmap.Pixels(), bitmap.Pixels() + 1040 * 1040,
                          [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
  EXPECT_EQ(Differences(Viewport(), Filled(qRgb(255, 255, 255))).count, 0) << "white before the first present";
}

TEST_F(LifecycleTest, FirstActivationComposesOnceBehindTheIntroAndFillsTheEditBoxes) {
  LocaleOverride german("de_DE.UTF-8");
  ShowAndActivate();
  // The design state shows the model alone: the plane frame presents, then the composition.
  EXPECT_EQ(calls, kActivation);
  EXPECT_TRUE(WidgetOf(form->Panel5)->isVisible());
  EXPECT_EQ(WidgetOf(form->Edit1)->Text(), QStringLiteral("0,591"));
  EXPECT_EQ(WidgetOf(form->Edit2)->Text(), QStringLiteral("2,7"));
  EXPECT_EQ(WidgetOf(form->Edit3)->Text(), QStringLiteral("0"));
  EXPECT_EQ(WidgetOf(form->Edit4)->Text(), QStringLiteral("55"));
  EXPECT_EQ(WidgetOf(form->Edit5)->Text(), QStringLiteral("0"));
  const ReferenceChart design(model::kDesignPositions, true, false);
  EXPECT_EQ(Differences(Viewport(), design.VisibleRegion()).count, 0);
}

TEST_F(LifecycleTest, LaterActivationsComposeNothing) {
  ShowAndActivate();
  calls.clear();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  platform::ProcessMessages();
  QApplication::setActiveWindow(Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  Window()->showMinimized();
  platform::ProcessMessages();
  Window()->showMaximized();
  QApplication::setActiveWindow(Window());
  platform::ProcessMessages();
  EXPECT_TRUE(calls.empty());
}

// The original left the focus on the eccentricity slider under the intro, where arrow keys
// moved it out of sight. The focus starts on "zum Programm".
TEST_F(LifecycleTest, MendFocusStartsOnZumProgrammAndKeysMoveNothingHidden) {
  ShowAndActivate();
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(form->Button8));
  calls.clear();
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Tab,
                      Qt::Key_Right, Qt::Key_Backtab, Qt::Key_Down})
    PressKey(key);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(form->Button8)) << "Tab keeps to the intro's button";
  EXPECT_EQ(form->SliderPositions(), model::kDesignPositions);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(WidgetOf(form->Panel5)->isVisible());
}

TEST_F(LifecycleTest, MendEnterOrSpaceOnTheIntroStartsTheProgramAndInfoReturnsTheFocus) {
  ShowAndActivate();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Space");
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(form->Button8));
    calls.clear();
    PressKey(key);
    EXPECT_FALSE(WidgetOf(form->Panel5)->isVisible());
    EXPECT_EQ(Compositions(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Window()) << "the window itself, no control";
    // "Info" brings the intro back with the focus on its button.
    QTest::mouseClick(WidgetOf(form->Button2), Qt::LeftButton);
    EXPECT_TRUE(WidgetOf(form->Panel5)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(form->Button8));
    PressKey(Qt::Key_Left);
    EXPECT_EQ(form->SliderPositions(), model::kDesignPositions);
  }
}

// Qt would give the first tab stop the focus when the window is activated again; the
// window keeps it itself.
TEST_F(LifecycleTest, NoControlHasTheFocusAfterZumProgrammEvenAcrossActivations) {
  StartProgram();
  ASSERT_EQ(QApplication::focusWidget(), Window());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QApplication::setActiveWindow(Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  EXPECT_EQ(QApplication::focusWidget(), Window());
  PressKey(Qt::Key_Right);
  EXPECT_EQ(form->SliderPositions(), model::kDesignPositions);
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(form->ScrollBar1));
}

// On a real display the first activation may come after a click on "zum Programm".
TEST_F(LifecycleTest, ZumProgrammBeforeTheFirstActivation) {
  Window()->show();
  QTest::mouseClick(WidgetOf(form->Button8), Qt::LeftButton);
  QApplication::setActiveWindow(Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  platform::ProcessMessages();
  EXPECT_FALSE(WidgetOf(form->Panel5)->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Window());
  EXPECT_EQ(Count("ProcessMessages"), 2) << "zum Programm, then the activation";
  EXPECT_EQ(Compositions(), 2);
}

TEST_F(LifecycleTest, EndeReleasesTheBitmapAndClosesTheWindow) {
  StartProgram();
  QTest::mouseClick(WidgetOf(form->Button3), Qt::LeftButton);
  EXPECT_FALSE(form->Chart().HasChartBitmap());
  EXPECT_FALSE(Window()->isVisible());
  // Nothing can draw or present any more.
  calls.clear();
  WidgetOf(form->ScrollBar1)->SetPosition(600);
  WidgetOf(form->CheckBox1)->click();
  EXPECT_EQ(Count("PresentChart"), 0);
}

TEST_F(LifecycleTest, EndeQueuedDuringACheckBoxClickEndsItHarmlessly) {
  StartProgram();
  // A click on "Ende" waiting in the queue runs inside the check box's message processing.
  const QPoint centre = WidgetOf(form->Button3)->rect().center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(
        WidgetOf(form->Button3),
        new QMouseEvent(type, centre, WidgetOf(form->Button3)->mapToGlobal(centre), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
  QTest::mouseClick(WidgetOf(form->CheckBox1), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_FALSE(form->Chart().HasChartBitmap());
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_EQ(Count("PresentChart"), 0);
  EXPECT_EQ(Count("RedrawChart"), 1) << "the check box's composition ran and did nothing";
}

TEST_F(LifecycleTest, TheCloseBoxClosesWithoutReleasingTheBitmapFirst) {
  StartProgram();
  EXPECT_TRUE(Window()->close());
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(form->Chart().HasChartBitmap()) << "it goes with the window";
  EXPECT_TRUE(calls.empty());
}

// "Ende" and the close box both end the message loop, as the program's end.
TEST(ClosingTest, EndeAndTheCloseBoxEndTheMessageLoop) {
  struct CloseCase {
    const char* name;
    void (*close)(TForm1&);
  };
  const CloseCase cases[] = {
      {"Ende", [](TForm1& f) { QTest::mouseClick(WidgetOf(f.Button3), Qt::LeftButton); }},
      {"closeBox", [](TForm1& f) { WidgetOf(&f)->close(); }},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    TForm1 form;
    WidgetOf(&form)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    bool closedInLoop = false;
    QMetaObject::invokeMethod(
        WidgetOf(&form),
        [&] {
          c.close(form);
          closedInLoop = true;
        },
        Qt::QueuedConnection);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(closedInLoop);
    EXPECT_FALSE(WidgetOf(&form)->isVisible());
  }
}

// Restored, the window is 1374 x 920 at (207, 135) outside its frame, not with its client area
// that large. The offscreen platform gives every window a frame of 2 pixels each side, known
// at once; the window waits a moment for a window manager to settle before it measures.
TEST_F(LifecycleTest, RestoredTheWholeWindowFrameIncludedIs1374By920At207And135) {
  const QRect restored(207, 135, 1374, 920);
  ShowAndActivate();
  ASSERT_TRUE(Window()->isMaximized());
  const QRect client = Window()->geometry(), frame = Window()->frameGeometry();
  ASSERT_NE(client, frame) << "the platform draws no frame: nothing to check";
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
  Window()->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window()->frameGeometry() == restored; }, 3000))
      << "the whole window is " << Window()->frameGeometry().width() << " x " << Window()->frameGeometry().height();
  EXPECT_EQ(Window()->geometry(), restored.marginsRemoved(margins));

  // Maximized and restored again, it comes back the same.
  Window()->showMaximized();
  platform::ProcessMessages();
  Window()->showNormal();
  QTest::qWait(300);
  EXPECT_EQ(Window()->frameGeometry(), restored);

  // A size the user gave it stays across maximizing and restoring.
  Window()->resize(1000, 700);
  platform::ProcessMessages();
  Window()->showMaximized();
  platform::ProcessMessages();
  Window()->showNormal();
  QTest::qWait(300);
  EXPECT_EQ(Window()->size(), QSize(1000, 700));
}

TEST_F(LifecycleTest, DecimalSeparatorIsReadAfreshForEveryRefresh) {
  StartProgram();
  {
    LocaleOverride german("de_DE.UTF-8");
    WidgetOf(form->ScrollBar1)->SetPosition(592);
    EXPECT_EQ(WidgetOf(form->Edit1)->Text(), QStringLiteral("0,592"));
  }
  {
    LocaleOverride english("en_GB.UTF-8");
    WidgetOf(form->ScrollBar1)->SetPosition(593);
    EXPECT_EQ(WidgetOf(form->Edit1)->Text(), QStringLiteral("0.593"));
  }
}

// Input that waits in the queue while the first activation lets pending messages be processed
// runs inside it: "zum Programm" and clicks on the check boxes. The activation's own
// composition comes last and must still leave the viewport as the check boxes ask, not the
// model drawn over a viewport whose "Modell-Ellipse" is off.
QWidget* ZumProgramm(TForm1& f) { return WidgetOf(f.Button8); }
QWidget* ModellEllipse(TForm1& f) { return WidgetOf(f.CheckBox1); }
QWidget* VorkanEllipsen(TForm1& f) { return WidgetOf(f.CheckBox2); }

struct QueuedAtActivationCase {
  const char* name;
  std::vector<QWidget* (*)(TForm1&)> clicks;  // posted before the activation runs, in this order
  bool model, overlay;                        // the check boxes afterwards
};

void PrintTo(const QueuedAtActivationCase& c, std::ostream* os) { *os << c.name; }

class QueuedAtActivationTest : public WindowTest, public testing::WithParamInterface<QueuedAtActivationCase> {};

TEST_P(QueuedAtActivationTest, ViewportFollowsTheCheckBoxes) {
  const QueuedAtActivationCase& c = GetParam();
  Window()->show();
  // Raises the activation now; its handler waits in the queue ahead of the clicks.
  QApplication::setActiveWindow(Window());
  for (auto control : c.clicks) {
    QWidget* target = control(*form);
    const QPoint at = qobject_cast<QCheckBox*>(target) ? QPoint(6, 8) : target->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at), Qt::LeftButton,
                                                          type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                           : Qt::NoButton,
                                                          Qt::NoModifier));
  }
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  platform::ProcessMessages();
  ASSERT_EQ(calls.front(), "ProcessMessages") << "the activation ran first";
  EXPECT_FALSE(WidgetOf(form->Panel5)->isVisible());
  EXPECT_EQ(WidgetOf(form->CheckBox1)->Checked(), c.model);
  EXPECT_EQ(WidgetOf(form->CheckBox2)->Checked(), c.overlay);
  const ReferenceChart reference(model::kDesignPositions, c.model, c.overlay);
  const ImageDifference difference = Differences(Viewport(), reference.VisibleRegion());
  EXPECT_EQ(difference.count, 0) << "first at " << difference.first.x() << "," << difference.first.y();
}

const QueuedAtActivationCase kQueuedAtActivation[] = {
    {"modelOff", {ZumProgramm, ModellEllipse}, false, false},
    {"modelOffOrbitsOn", {ZumProgramm, ModellEllipse, VorkanEllipsen}, false, true},
    {"orbitsOn", {ZumProgramm, VorkanEllipsen}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Lifecycle, QueuedAtActivationTest, testing::ValuesIn(kQueuedAtActivation),
                         [](const testing::TestParamInfo<QueuedAtActivationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace window_test
