// The sliders' keyboard and mouse table: each request, its new position, and when OnChange fires.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/qt/ScrollBarWidget.h"

namespace {

// A shown slider of the bottom strip's size with a record of every change event.
class ScrollBarTest : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(420, 60);
    bar = new platform::qt::ScrollBarWidget(&window);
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

  // The part under a point, as the slider's style finds it for a press.
  QStyle::SubControl PartAt(QPoint at) const {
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
    return bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, at, bar);
  }

  void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  }

  QImage Shown() const { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QWidget window;
  platform::qt::ScrollBarWidget* bar = nullptr;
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

// Held in the trough, the slider pages by exactly ten, again and again, until the thumb has
// reached the pointer; then it stops, without the platform's final jump to the value under
// the pointer (from 1000 that jump ended at 476).
TEST_F(ScrollBarTest, HoldingInTheTroughPagesByTenUntilTheThumbReachesThePointer) {
  struct HoldCase {
    const char* name;
    int start;
    QStyle::SubControl page;
    int pages;  // about this many pages lie between the thumb and the pointer
  };
  const HoldCase cases[] = {
      {"leftOfTheThumbFromTheEnd", 1000, QStyle::SC_ScrollBarSubPage, 9},
      {"rightOfTheThumb", 200, QStyle::SC_ScrollBarAddPage, 6},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    bar->OnChange = nullptr;
    seen.clear();
    Start(0, 1000, c.start);
    const QRect thumb = PartRect(QStyle::SC_ScrollBarSlider);
    const QRect groove = PartRect(QStyle::SC_ScrollBarGroove);
    const double pixelsPerPage = (groove.width() - thumb.width()) * 10.0 / 1000.0;
    const int offset = static_cast<int>(std::lround(c.pages * pixelsPerPage));
    const QPoint at(c.page == QStyle::SC_ScrollBarSubPage ? thumb.left() - offset : thumb.right() + offset,
                    thumb.center().y());
    ASSERT_EQ(PartAt(at), c.page);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    // The repeat starts after half a second and steps every 50 ms; wait until it has been
    // quiet for a while, so that a late jump would still be seen.
    QElapsedTimer held;
    held.start();
    std::size_t changes = 0;
    QElapsedTimer quiet;
    quiet.start();
    while (held.elapsed() < 8000 && (held.elapsed() < 600 || quiet.elapsed() < 400)) {
      QTest::qWait(20);
      if (seen.size() != changes) changes = seen.size(), quiet.restart();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_GE(seen.size(), 3u) << "the trough did not repeat";
    const int step = c.page == QStyle::SC_ScrollBarSubPage ? -10 : 10;
    int previous = c.start;
    for (int position : seen) {
      EXPECT_EQ(position - previous, step) << "from " << previous << " to " << position;
      previous = position;
    }
    EXPECT_TRUE(PartRect(QStyle::SC_ScrollBarSlider).contains(at)) << "the thumb stopped short of the pointer";
    EXPECT_NEAR(static_cast<double>(seen.size()), c.pages, 2.0);
  }
}

// Only the left button acts on the slider: the middle one, and any other, in the trough
// changes nothing; with Shift the left one pages as without it.
TEST_F(ScrollBarTest, NoButtonJumpsToThePlaceOfTheClick) {
  struct ButtonCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int expected;
  };
  const ButtonCase cases[] = {
      {"middle", Qt::MiddleButton, Qt::NoModifier, 591},
      {"back", Qt::BackButton, Qt::NoModifier, 591},
      {"forward", Qt::ForwardButton, Qt::NoModifier, 591},
      {"leftWithShift", Qt::LeftButton, Qt::ShiftModifier, 581},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    bar->OnChange = nullptr;
    seen.clear();
    Start(0, 1000, 591);
    const QRect page = PartRect(QStyle::SC_ScrollBarSubPage);
    QTest::mouseClick(bar, c.button, c.modifiers, QPoint(page.left() + 10, page.center().y()));
    EXPECT_EQ(bar->Position(), c.expected);
  }
}

// The number of the luminance contrast, 1 to 21, between two colours (WCAG 2).
double ContrastRatio(QRgb a, QRgb b) {
  auto luminance = [](QRgb c) {
    auto linear = [](int channel) {
      const double v = channel / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the rectangle have: a button's face.
QRgb CommonColour(const QImage& image, const QRect& rect) {
  std::map<QRgb, int> counts;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The pixel of the rectangle that differs most from a colour: an arrow against its face.
QRgb MostContrasting(const QImage& image, const QRect& rect, QRgb against) {
  QRgb best = against;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (ContrastRatio(image.pixel(x, y), against) > ContrastRatio(best, against)) best = image.pixel(x, y);
  return best;
}

// On a projector the arrows and the thumb must still show: the arrows stand at least 4.5 : 1
// against their buttons, the thumb's edge at least 3 : 1 against the trough beside it, with
// and without the focus, on the long and the short sliders, wherever the thumb stands.
TEST_F(ScrollBarTest, ArrowsAndThumbStandOutFromButtonsAndTrough) {
  auto* other = new QWidget(&window);
  other->setFocusPolicy(Qt::StrongFocus);
  other->show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (int width : {369, 145}) {
    for (int position : {0, 480, 1000}) {
      for (bool focused : {false, true}) {
        SCOPED_TRACE(testing::Message() << "width " << width << ", position " << position
                                        << (focused ? ", focused" : ""));
        bar->resize(width, 12);
        Start(0, 1000, position);
        if (focused)
          bar->setFocus();
        else
          other->setFocus();
        ASSERT_EQ(bar->hasFocus(), focused);
        const QImage shown = Shown();
        for (QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
          const QRect rect = PartRect(button);
          ASSERT_FALSE(rect.isEmpty());
          const QRgb face = CommonColour(shown, rect);
          const QRgb arrow = MostContrasting(shown, rect.adjusted(2, 2, -2, -2), face);
          EXPECT_GE(ContrastRatio(arrow, face), 4.5) << "arrow " << std::hex << arrow << " on " << face;
        }
        const QRect thumb = PartRect(QStyle::SC_ScrollBarSlider);
        const int y = thumb.center().y();
        const int besideX = PartRect(QStyle::SC_ScrollBarSubPage).isEmpty() ? thumb.right() + 3 : thumb.left() - 3;
        const int edgeX = besideX < thumb.left() ? thumb.left() : thumb.right();
        const QRgb trough = shown.pixel(besideX, y), edge = shown.pixel(edgeX, y);
        EXPECT_GE(ContrastRatio(edge, trough), 3.0) << "thumb edge " << std::hex << edge << " on " << trough;
      }
    }
  }
}

// Tab onto a slider must show which one the arrow keys move; the mark goes with the focus.
TEST_F(ScrollBarTest, TheFocusIsMarkedAndTheMarkGoesWithIt) {
  auto* other = new QWidget(&window);
  other->setFocusPolicy(Qt::StrongFocus);
  other->show();
  Start(0, 1000, 591);
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  const QImage without = Shown();
  bar->setFocus();
  const QImage with = Shown();
  int differing = 0;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) differing += with.pixel(x, y) != without.pixel(x, y);
  EXPECT_GE(differing, 100) << "the focused slider looks (almost) the same";
  // The thumb itself changes, not only the trough around it.
  const QRect thumb = PartRect(QStyle::SC_ScrollBarSlider);
  EXPECT_NE(with.pixel(thumb.center()), without.pixel(thumb.center()));
  other->setFocus();
  EXPECT_EQ(Shown(), without);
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
