// The browser's sliders against the desktop's: arrow buttons, trough, thumb, the part under every
// pixel and the position under a dragged thumb, as Qt's Fusion style lays out the same slider.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtGlobal>
#include <memory>

#include "platform/web/SliderGeometry.h"

namespace {

using platform::web::SliderGeometry;
using platform::web::SliderPart;

// One slider of the window: its pixel width and its value range, given alike to the Fusion scroll
// bar and to the browser's SliderGeometry so both lay out the same slider.
struct SliderCase {
  const char* name;
  int width, min, max;
};

// The window's sliders: the bottom strip's (369 pixels) and the right strip's (145 pixels).
const SliderCase kSliders[] = {
    {"eccentricity", 369, 0, 1000},      {"semiMajorAxis", 369, 10, 550},   {"periastronAngle", 369, 0, 3600},
    {"inclination", 145, 0, 1800},       {"nodeAngle", 145, -900, 900},
};

// A horizontal QScrollBar under the Fusion style, queried for a part's rectangle or the part under
// a pixel at any position; each query builds a fresh option, so the bar's own value is never
// moved.
class FusionSlider {
 public:
  // The bar is 12 pixels high so that the hit test's y of 6 falls on its middle row. The page step
  // of 10 matches the 10 given to SliderGeometry and to Option.
  FusionSlider(const SliderCase& c) : style_(QStyleFactory::create("Fusion")), bar_(Qt::Horizontal) {
    bar_.setStyle(style_.get());
    bar_.setGeometry(0, 0, c.width, 12);
    bar_.setRange(c.min, c.max);
    bar_.setPageStep(10);
  }

  // The given position fills both sliderPosition and sliderValue, so the thumb is placed there
  // whatever bar_ holds. SC_All lets every part take part in the hit test.
  QStyleOptionSlider Option(int position) {
    QStyleOptionSlider option;
    option.initFrom(&bar_);
    option.orientation = Qt::Horizontal;
    option.minimum = bar_.minimum();
    option.maximum = bar_.maximum();
    option.sliderPosition = position;
    option.sliderValue = position;
    option.pageStep = 10;
    option.singleStep = 1;
    option.subControls = QStyle::SC_All;
    return option;
  }

  QRect Part(int position, QStyle::SubControl part) {
    const QStyleOptionSlider option = Option(position);
    return style_->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar_);
  }

  QStyle::SubControl PartAt(int position, int x) {
    const QStyleOptionSlider option = Option(position);
    return style_->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(x, 6), &bar_);
  }

 private:
  // QWidget::setStyle does not take ownership, so the style is owned here. Declared before bar_,
  // it is destroyed after the bar that uses it.
  std::unique_ptr<QStyle> style_;
  QScrollBar bar_;
};

// SubLine and AddLine are the left and right arrows, SubPage and AddPage the trough on either side
// of the thumb; the groove and anything else map to None.
SliderPart Web(QStyle::SubControl part) {
  switch (part) {
    case QStyle::SC_ScrollBarSubLine: return SliderPart::LeftArrow;
    case QStyle::SC_ScrollBarAddLine: return SliderPart::RightArrow;
    case QStyle::SC_ScrollBarSubPage: return SliderPart::LeftTrough;
    case QStyle::SC_ScrollBarAddPage: return SliderPart::RightTrough;
    case QStyle::SC_ScrollBarSlider: return SliderPart::Thumb;
    default: return SliderPart::None;
  }
}

// The trough comes from the groove at the minimum. Then every integer position is checked, for
// example all 3601 of periastronAngle; ASSERT stops at the first mismatch.
TEST(WebSliderGeometry, LaysOutEveryPositionAsTheDesktop) {
  for (const SliderCase& c : kSliders) {
    SCOPED_TRACE(c.name);
    FusionSlider fusion(c);
    const SliderGeometry web{c.width, c.min, c.max, 10};
    const QRect groove = fusion.Part(c.min, QStyle::SC_ScrollBarGroove);
    EXPECT_EQ(web.TroughLeft(), groove.x());
    EXPECT_EQ(web.TroughWidth(), groove.width());
    for (int position = c.min; position <= c.max; ++position) {
      const QRect thumb = fusion.Part(position, QStyle::SC_ScrollBarSlider);
      ASSERT_EQ(web.ThumbLeft(position), thumb.x()) << "at " << position;
      ASSERT_EQ(web.ThumbWidth(), thumb.width()) << "at " << position;
    }
  }
}

TEST(WebSliderGeometry, FindsThePartUnderEveryPixelAsTheDesktop) {
  for (const SliderCase& c : kSliders) {
    SCOPED_TRACE(c.name);
    FusionSlider fusion(c);
    const SliderGeometry web{c.width, c.min, c.max, 10};
    // The two ends, one step in, the middle (0 for nodeAngle's -900..900) and seven below the
    // maximum, each hit-tested at every pixel of the width.
    for (int position : {c.min, c.min + 1, (c.min + c.max) / 2, c.max - 7, c.max})
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(web.PartAt(x, position), Web(fusion.PartAt(position, x))) << "position " << position << " x " << x;
  }
}

// A dragged thumb: QScrollBar gives the value under the thumb's left edge as
// QStyle::sliderValueFromPosition over the thumb's travel, and every position's own thumb
// place gives back that position.
TEST(WebSliderGeometry, PutsTheDraggedThumbWhereTheDesktopDoes) {
  for (const SliderCase& c : kSliders) {
    SCOPED_TRACE(c.name);
    const SliderGeometry web{c.width, c.min, c.max, 10};
    // The thumb's travel: trough width minus thumb width. Left edges run 40 pixels past each end,
    // so clamping outside the trough is compared too.
    const int span = web.TroughWidth() - web.ThumbWidth();
    for (int left = web.TroughLeft() - 40; left <= web.TroughLeft() + span + 40; ++left)
      ASSERT_EQ(web.PositionForThumbLeft(left),
                QStyle::sliderValueFromPosition(c.min, c.max, left - web.TroughLeft(), span))
          << "thumb at " << left;
    // The inverse mapping, value to pixel offset, must equal Qt's for every value in the range.
    for (int position = c.min; position <= c.max; ++position) {
      ASSERT_EQ(platform::web::SliderPositionFromValue(c.min, c.max, position, span),
                QStyle::sliderPositionFromValue(c.min, c.max, position, span));
    }
  }
}

// The keyboard table and the clicks, limited to the range.
TEST(WebSliderGeometry, KeysAndClicksAskForTheDesktopsPositions) {
  using platform::web::PositionForKey;
  using platform::web::PositionForPart;
  using platform::web::SliderKey;
  // A key pressed with the slider at from, in the range 0..1000 with a page step of 10. 995 plus
  // PageDown clamps to 1000, 4 minus PageUp clamps to 0, and None leaves 591.
  struct KeyCase {
    SliderKey key;
    int from, to;
  };
  const KeyCase keys[] = {
      {SliderKey::Left, 591, 590},   {SliderKey::Up, 591, 590},        {SliderKey::Right, 591, 592},
      {SliderKey::Down, 591, 592},   {SliderKey::PageUp, 591, 581},    {SliderKey::PageDown, 591, 601},
      {SliderKey::Home, 591, 0},     {SliderKey::End, 591, 1000},      {SliderKey::PageDown, 995, 1000},
      {SliderKey::Left, 0, 0},       {SliderKey::PageUp, 4, 0},        {SliderKey::None, 591, 591},
  };
  for (const KeyCase& k : keys) EXPECT_EQ(PositionForKey(k.key, k.from, 0, 1000, 10), k.to) << k.from;
  // The left arrow at the minimum of 10 stays at 10. RightTrough from 545 pages to 555, clamped to
  // 550; LeftTrough from -895 clamps to -900; a thumb click keeps 270.
  EXPECT_EQ(PositionForPart(SliderPart::LeftArrow, 10, 10, 550, 10), 10);
  EXPECT_EQ(PositionForPart(SliderPart::RightArrow, 270, 10, 550, 10), 271);
  EXPECT_EQ(PositionForPart(SliderPart::RightTrough, 545, 10, 550, 10), 550);
  EXPECT_EQ(PositionForPart(SliderPart::LeftTrough, -895, -900, 900, 10), -900);
  EXPECT_EQ(PositionForPart(SliderPart::Thumb, 270, 10, 550, 10), 270);
}

}  // namespace

// The style needs an application object, not a screen: the offscreen platform, also when the
// build lists the tests.
int main(int argc, char** argv) {
  // An offscreen platform is set only when none is given, and before QApplication is built.
  // InitGoogleTest runs first and strips its own flags from argv.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
