// Panels, labels, edit boxes, buttons and check boxes: the behaviour the window relies on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtMath>
#include <QTest>
#include <QWidget>

#include "platform/qt/ButtonWidget.h"
#include "platform/qt/CheckBoxWidget.h"
#include "platform/qt/DesignFont.h"
#include "platform/qt/EditWidget.h"
#include "platform/qt/LabelWidget.h"
#include "platform/qt/PanelWidget.h"

namespace {

// Fixture with a plain 400 x 300 top-level widget. Tests create children on it first and then call
// Show, which waits until the window is active so focus and key events reach it. The ASSERT_TRUE
// in Show ends only Show, not the calling test.
class ShownWindow : public testing::Test {
 protected:
  void Show() {
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Owns every child the tests create with new on &window, so they are destroyed with the fixture
  // and need no delete.
  QWidget window;
};

using PanelTest = ShownWindow;

// The widgets are created in the order before, panel, after, and that order sets the window's tab
// chain. Hiding the panel that holds the focus must leave the focus on the window itself rather
// than on a neighbouring button. The next Tab must then start at the first stop.
TEST_F(PanelTest, HidingThePanelWithTheFocusPassesItToTheWindowItself) {
  auto* before = new platform::qt::ButtonWidget(&window, QStringLiteral("before"));
  auto* panel = new platform::qt::PanelWidget(&window, QColor(85, 85, 85));
  auto* inside = new platform::qt::ButtonWidget(panel, QStringLiteral("inside"));
  auto* after = new platform::qt::ButtonWidget(&window, QStringLiteral("after"));
  Show();
  inside->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), inside);
  // The focused button is inside, so hiding its parent panel takes the focus away from it.
  panel->hide();
  EXPECT_EQ(QApplication::focusWidget(), &window);
  EXPECT_FALSE(before->hasFocus());
  EXPECT_FALSE(after->hasFocus());
  // Tab from nowhere starts at the window's first tab stop.
  QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(PanelTest, HidingAnotherPanelKeepsTheFocus) {
  auto* panel = new platform::qt::PanelWidget(&window, QColor(85, 85, 85));
  new platform::qt::ButtonWidget(panel, QStringLiteral("inside"));
  auto* outside = new platform::qt::ButtonWidget(&window, QStringLiteral("outside"));
  Show();
  outside->setFocus();
  panel->hide();
  EXPECT_EQ(QApplication::focusWidget(), outside);
}

// The two panels overlap from 50 to 100 on both axes, so (75, 75) lies in both. The one created
// later, upper, is on top. Hiding and showing either panel must not raise it above the other.
TEST_F(PanelTest, ShowingAgainKeepsTheStackingPlace) {
  auto* lower = new platform::qt::PanelWidget(&window, QColor(255, 0, 0));
  lower->setGeometry(0, 0, 100, 100);
  auto* upper = new platform::qt::PanelWidget(&window, QColor(0, 0, 255));
  upper->setGeometry(50, 50, 100, 100);
  Show();
  lower->hide();
  lower->show();
  EXPECT_EQ(window.childAt(75, 75), upper);
  upper->hide();
  EXPECT_EQ(window.childAt(75, 75), lower);
  upper->show();
  EXPECT_EQ(window.childAt(75, 75), upper);
}

// The grab is 60 x 40 in panel coordinates. Column 0 and row 0 must be the light edge, and column
// 59 and row 39 the shadow. Columns 1 and 58 already show the fill colour, which proves each bevel
// line is exactly one pixel wide.
TEST_F(PanelTest, ColourAndRaisedOnePixelBevel) {
  auto* panel = new platform::qt::PanelWidget(&window, QColor(85, 85, 85));
  panel->setGeometry(10, 10, 60, 40);
  Show();
  const QImage image = panel->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(30, 20)), QColor(85, 85, 85));
  EXPECT_EQ(QColor(image.pixel(0, 20)), QColor(255, 255, 255));   // left edge light
  EXPECT_EQ(QColor(image.pixel(30, 0)), QColor(255, 255, 255));   // top edge light
  EXPECT_EQ(QColor(image.pixel(59, 20)), QColor(128, 128, 128));  // right edge shadow
  EXPECT_EQ(QColor(image.pixel(30, 39)), QColor(128, 128, 128));  // bottom edge shadow
  EXPECT_EQ(QColor(image.pixel(1, 20)), QColor(85, 85, 85));      // one pixel wide
  EXPECT_EQ(QColor(image.pixel(58, 20)), QColor(85, 85, 85));
}

using ButtonTest = ShownWindow;

// Space, Return, keypad Enter and a mouse click each raise OnClick once, giving a count of 1 to 4.
// A plain letter and Ctrl+Return must leave the count at 4.
TEST_F(ButtonTest, FocusedButtonClicksOnSpaceEnterAndReturn) {
  auto* button = new platform::qt::ButtonWidget(&window, QStringLiteral("zum Programm"));
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  Show();
  button->setFocus();
  QTest::keyClick(window.windowHandle(), Qt::Key_Space);
  EXPECT_EQ(clicks, 1);
  QTest::keyClick(window.windowHandle(), Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(window.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 3);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 4);
  QTest::keyClick(window.windowHandle(), Qt::Key_A);
  QTest::keyClick(window.windowHandle(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks, 4);
}

using CheckBoxTest = ShownWindow;

// The check box is painted by grab without any shown window. The last column (x 144) at the top
// and bottom rows lies outside the indicator and the caption text, so it must show the parent
// panel's grey.
TEST(CheckBoxLookTest, CaptionOnThePanelColour) {
  platform::qt::PanelWidget panel(nullptr, QColor(85, 85, 85));
  auto* box = new platform::qt::CheckBoxWidget(&panel, QStringLiteral("Vorkan-Ellipsen"));
  box->setGeometry(10, 10, 145, 17);
  const QImage image = box->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(144, 1)), QColor(85, 85, 85));
  EXPECT_EQ(QColor(image.pixel(144, 16)), QColor(85, 85, 85));
}

// The box starts checked. The click turns it off, so the handler records false; Space turns it on
// again and records true. SetChecked(false) from code must not call OnClick, so seen stays {false,
// true} while the final state is false.
TEST_F(CheckBoxTest, ClickAndSpaceToggleFirstAndTheHandlerSeesTheNewState) {
  auto* box = new platform::qt::CheckBoxWidget(&window, QStringLiteral("Modell-Ellipse"));
  box->setGeometry(10, 10, 145, 17);
  box->SetChecked(true);
  std::vector<bool> seen;
  box->OnClick = [&] { seen.push_back(box->Checked()); };
  Show();
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
  box->setFocus();
  QTest::keyClick(window.windowHandle(), Qt::Key_Space);
  box->SetChecked(false);  // from code: no event
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(box->Checked());
}

// The whole 145 x 17 box takes the click, not only the indicator and the caption's own width
// (which left x 114 to 144 of "Modell-Ellipse" dead).
TEST_F(CheckBoxTest, TheWholeBoxTakesTheClick) {
  // The points cover the indicator (6, 8), the caption (60, 8), the strip right of the caption
  // text (114, 8) and (130, 1), the far corner (144, 16) and the top-left corner (1, 1). Each
  // click must count once and flip the state.
  auto* box = new platform::qt::CheckBoxWidget(&window, QStringLiteral("Modell-Ellipse"));
  box->setGeometry(10, 10, 145, 17);
  int clicks = 0;
  box->OnClick = [&] { ++clicks; };
  Show();
  int expected = 0;
  for (QPoint at : {QPoint(6, 8), QPoint(60, 8), QPoint(114, 8), QPoint(130, 1), QPoint(144, 16), QPoint(1, 1)}) {
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
    // The state alternates from click to click, so each pass compares against the state just
    // before its own click instead of a fixed value.
    const bool before = box->Checked();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(clicks, ++expected);
    EXPECT_NE(box->Checked(), before);
  }
}

// A new EditWidget is read-only. SetText with the same text must keep the selection of 3
// characters from index 1, ",59". A different text replaces the contents and drops the selection.
TEST(EditTest, ReadOnlyAndAnUnchangedTextIsLeftAlone) {
  platform::qt::EditWidget edit(nullptr);
  EXPECT_TRUE(edit.isReadOnly());
  edit.SetText(QStringLiteral("0,591"));
  edit.setSelection(1, 3);
  edit.SetText(QStringLiteral("0,591"));
  EXPECT_EQ(edit.selectedText(), QStringLiteral(",59"));
  edit.SetText(QStringLiteral("0,592"));
  EXPECT_EQ(edit.Text(), QStringLiteral("0,592"));
  EXPECT_FALSE(edit.hasSelectedText());
}

// The parent's Window colour is set to grey so a frame taken from the palette would not pass. In
// the 49 x 22 grab, the outer columns 0 and 48 and rows 0 and 21 must be black, and (1, 10) just
// inside must be white.
TEST(EditTest, FlatBlackFrameAroundWhite) {
  QWidget panel;
  QPalette palette = panel.palette();
  palette.setColor(QPalette::Window, QColor(85, 85, 85));
  panel.setPalette(palette);
  auto* edit = new platform::qt::EditWidget(&panel);
  edit->setGeometry(0, 0, 49, 22);
  const QImage image = edit->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(0, 10)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(image.pixel(48, 10)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(image.pixel(20, 0)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(image.pixel(20, 21)), QColor(0, 0, 0));
  EXPECT_EQ(QColor(image.pixel(1, 10)), QColor(255, 255, 255));
  EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 0));
}

// After SetCaption the label keeps its position (24, 16) and takes the size of its size hint. Its
// width is the fractional text advance rounded up by qCeil. A longer caption widens it, and its
// last column is painted in the panel grey.
TEST(LabelTest, SizesToItsTextAndPaintsThePanelColour) {
  platform::qt::PanelWidget panel(nullptr, QColor(85, 85, 85));
  panel.setFont(platform::qt::DesignFont(QStringLiteral("MS Sans Serif"), 13, {.Bold = true}));
  auto* label = new platform::qt::LabelWidget(&panel);
  label->move(24, 16);
  label->SetCaption(QStringLiteral("Exzentrizität  e"));
  EXPECT_EQ(label->pos(), QPoint(24, 16));
  EXPECT_EQ(label->size(), label->sizeHint());
  EXPECT_EQ(label->width(), qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
  const QSize oneLine = label->size();
  label->SetCaption(QStringLiteral("Exzentrizität  e  e"));
  EXPECT_GT(label->width(), oneLine.width());
  EXPECT_EQ(QColor(label->grab().toImage().pixel(label->width() - 1, 0)), QColor(85, 85, 85));
}

// Once the wrap width is fixed at 100, the width stays 100 and the height grows instead. With this
// bold 13 pixel font, the caption breaks into exactly two lines, so the height is 2 × lineSpacing.
TEST(LabelTest, WordWrapKeepsTheWidthAndGrowsInHeight) {
  platform::qt::PanelWidget panel(nullptr, QColor(85, 85, 85));
  panel.setFont(platform::qt::DesignFont(QStringLiteral("MS Sans Serif"), 13, {.Bold = true}));
  auto* label = new platform::qt::LabelWidget(&panel);
  label->SetCaption(QStringLiteral("Winkel       zur Knotenlinie"));
  label->SetWordWrapWidth(100);
  EXPECT_EQ(label->width(), 100);
  const int lineHeight = QFontMetrics(label->font()).lineSpacing();
  EXPECT_EQ(label->height(), 2 * lineHeight);
}

// DesignFont maps each design face to an installed family. MS Sans Serif maps to Liberation Sans;
// Times New Roman and Symbol map to Liberation Serif. The height is taken as a pixel size.
// QFontInfo reports what was actually resolved for the family, size, bold and italic, while
// underline is read from the QFont itself.
TEST(FontTest, DesignFacesMapToInstalledFacesAtPixelHeights) {
  struct FontCase {
    const char* face;
    int height;
    platform::FontStyle style;
    const char* family;
  };
  const FontCase cases[] = {
      {"MS Sans Serif", 11, {}, "Liberation Sans"},
      {"MS Sans Serif", 13, {.Bold = true, .Underline = true}, "Liberation Sans"},
      {"Times New Roman", 16, {.Bold = true, .Italic = true}, "Liberation Serif"},
      {"Symbol", 19, {}, "Liberation Serif"},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.face);
    const QFont font = platform::qt::DesignFont(QString::fromLatin1(c.face), c.height, c.style);
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << "is fonts-liberation installed?";
    EXPECT_EQ(info.pixelSize(), c.height);
    EXPECT_EQ(info.bold(), c.style.Bold);
    EXPECT_EQ(info.italic(), c.style.Italic);
    EXPECT_EQ(font.underline(), c.style.Underline);
  }
}

}  // namespace
