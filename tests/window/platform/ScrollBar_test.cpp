// The sliders' keyboard and mouse table: each request, its new position, and when OnChange fires.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/ScrollBar.h"

namespace {

// A shown slider of the bottom strip's size with a record of every change event.
class ScrollBarTest : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(420, 60);
    bar = new platform::ScrollBar(&window);
    bar->setGeometry(24, 37, 369, 12);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void Start(int min, int max, int position) {
    bar->SetRange(min, max);
    bar->SetPosition(position);
    bar->OnChange = [this] { seen.push_back(bar->Position()); };
  }

  QRect PartRect(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
  }

  void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  }

  QWidget window;
  platform::ScrollBar* bar = nullptr;
  std::vector<int> seen;  // the position at each OnChange
};

struct KeyCase {
  const char* name;
  int min, max, start;
  Qt::Key key;
  int expected;  // the position afterwards; a change event fires exactly when it differs from start
};

// Left and Up step left, Right and Down step right, Page Up and Page Down move ten,
// Home and End go to the ends; requests beyond an end stop there or change nothing.
const KeyCase kKeyCases[] = {
    {"leftArrow", 0, 1000, 591, Qt::Key_Left, 590},
    {"upArrow", 0, 1000, 591, Qt::Key_Up, 590},
    {"rightArrow", 0, 1000, 591, Qt::Key_Right, 592},
    {"downArrow", 0, 1000, 591, Qt::Key_Down, 592},
    {"pageUp", 0, 1000, 591, Qt::Key_PageUp, 581},
    {"pageDown", 0, 1000, 591, Qt::Key_PageDown, 601},
    {"home", 0, 1000, 591, Qt::Key_Home, 0},
    {"end", 0, 1000, 591, Qt::Key_End, 1000},
    {"pageDownNearEndStopsAtEnd", 0, 1000, 995, Qt::Key_PageDown, 1000},
    {"pageUpNearStartStopsAtStart", 10, 550, 14, Qt::Key_PageUp, 10},
    {"leftAtMinimum", 10, 550, 10, Qt::Key_Left, 10},
    {"upAtMinimum", 10, 550, 10, Qt::Key_Up, 10},
    {"pageUpAtMinimum", 10, 550, 10, Qt::Key_PageUp, 10},
    {"homeAtMinimum", 10, 550, 10, Qt::Key_Home, 10},
    {"rightAtMaximum", 0, 1000, 1000, Qt::Key_Right, 1000},
    {"pageDownAtMaximum", 0, 1000, 1000, Qt::Key_PageDown, 1000},
    {"endAtMaximum", 0, 1000, 1000, Qt::Key_End, 1000},
    {"homeOnNegativeRange", -900, 900, 0, Qt::Key_Home, -900},
    {"leftOnNegativeRange", -900, 900, -899, Qt::Key_Left, -900},
};

TEST_F(ScrollBarTest, KeysMoveAsTheTableSays) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    bar->OnChange = nullptr;
    seen.clear();
    Start(c.min, c.max, c.start);
    QTest::keyClick(bar, c.key);
    EXPECT_EQ(bar->Position(), c.expected);
    if (c.expected == c.start)
      EXPECT_TRUE(seen.empty());
    else
      EXPECT_EQ(seen, std::vector<int>{c.expected});
  }
}

TEST_F(ScrollBarTest, KeysReachTheFocusedSliderThroughTheWindow) {
  Start(0, 1000, 591);
  bar->setFocus();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (int k = 0; k < 3; ++k) QTest::keyClick(window.windowHandle(), Qt::Key_Right);
  EXPECT_EQ(seen, (std::vector<int>{592, 593, 594}));
}

struct MouseCase {
  const char* name;
  int start;
  QStyle::SubControl part;
  int expected;
};

// The arrow buttons step by one, a click in the trough beside the thumb by ten.
const MouseCase kMouseCases[] = {
    {"leftArrowButton", 591, QStyle::SC_ScrollBarSubLine, 590},
    {"rightArrowButton", 591, QStyle::SC_ScrollBarAddLine, 592},
    {"troughLeftOfThumb", 591, QStyle::SC_ScrollBarSubPage, 581},
    {"troughRightOfThumb", 591, QStyle::SC_ScrollBarAddPage, 601},
    {"troughNearEndStopsAtEnd", 995, QStyle::SC_ScrollBarAddPage, 1000},
    {"leftArrowButtonAtMinimum", 0, QStyle::SC_ScrollBarSubLine, 0},
    {"rightArrowButtonAtMaximum", 1000, QStyle::SC_ScrollBarAddLine, 1000},
};

TEST_F(ScrollBarTest, MouseClicksMoveAsTheTableSays) {
  for (const MouseCase& c : kMouseCases) {
    SCOPED_TRACE(c.name);
    bar->OnChange = nullptr;
    seen.clear();
    Start(0, 1000, c.start);
    const QRect part = PartRect(c.part);
    ASSERT_FALSE(part.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, part.center());
    EXPECT_EQ(bar->Position(), c.expected);
    if (c.expected == c.start)
      EXPECT_TRUE(seen.empty());
    else
      EXPECT_EQ(seen, std::vector<int>{c.expected});
  }
}

TEST_F(ScrollBarTest, HoldingAnArrowButtonRepeatsOneChangePerStep) {
  Start(0, 1000, 500);
  const QPoint at = PartRect(QStyle::SC_ScrollBarAddLine).center();
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
  QTest::qWait(900);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
  const int moved = bar->Position() - 500;
  EXPECT_GE(moved, 2);
  ASSERT_EQ(static_cast<int>(seen.size()), moved);
  for (int k = 0; k < moved; ++k) EXPECT_EQ(seen[k], 501 + k);
}

TEST_F(ScrollBarTest, DraggingTheThumbChangesOncePerNewPositionAndNotOnRelease) {
  Start(0, 1000, 500);
  const QPoint grab = PartRect(QStyle::SC_ScrollBarSlider).center();
  SendMouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
  EXPECT_TRUE(seen.empty());
  // Moves of one pixel each, a move that stays on the same pixel, and moves back.
  const int offsets[] = {1, 2, 3, 3, 4, 10, 6};
  for (int dx : offsets) SendMouse(QEvent::MouseMove, grab + QPoint(dx, 0), Qt::LeftButton);
  const std::vector<int> duringDrag = seen;
  SendMouse(QEvent::MouseButtonRelease, grab + QPoint(6, 0), Qt::NoButton);
  EXPECT_EQ(seen, duringDrag) << "the release must not raise a change";
  ASSERT_GE(duringDrag.size(), 5u);
  for (std::size_t k = 1; k < duringDrag.size(); ++k) EXPECT_NE(duringDrag[k], duringDrag[k - 1]);
  EXPECT_EQ(duringDrag.back(), bar->Position());
  EXPECT_GT(bar->Position(), 500);
}

TEST_F(ScrollBarTest, PositionSetFromCodeIsLimitedAndChangesBeforeReturning) {
  Start(10, 550, 270);
  bool changedBeforeReturn = false;
  bar->OnChange = [&] {
    seen.push_back(bar->Position());
    changedBeforeReturn = true;
  };
  bar->SetPosition(300);
  EXPECT_TRUE(changedBeforeReturn);
  bar->SetPosition(300);  // unchanged: no event
  bar->SetPosition(5000);
  bar->SetPosition(-7);
  bar->SetPosition(10);  // already at Min after limiting
  EXPECT_EQ(seen, (std::vector<int>{300, 550, 10}));
}

TEST_F(ScrollBarTest, WheelLeavesTheSliderAlone) {
  Start(0, 1000, 591);
  QWheelEvent wheel(QPointF(50, 6), bar->mapToGlobal(QPointF(50, 6)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &wheel);
  EXPECT_EQ(bar->Position(), 591);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
