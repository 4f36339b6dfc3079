// The window's layout at start: places, sizes, colours, fonts, captions, ranges, tab order, stacking.
#include <QFontInfo>
#include <QPainter>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "WindowFixture.h"

namespace window_test {
namespace {

using LayoutTest = WindowTest;

// The attributes a widget's font must resolve to: family, pixel size, bold and italic are compared
// with what QFontInfo reports as actually matched, underline with the requested QFont.
struct ExpectedFont {
  const char* family;
  int pixelSize;
  bool bold, italic, underline;
};
// The constants name the role a font plays, not the font, so rows that share values (strip, value
// and panel-button fonts are equal) can still change apart.
const ExpectedFont kWindowFont{"Liberation Sans", 11, false, false, false};
const ExpectedFont kStripFont{"Liberation Sans", 13, true, false, false};
const ExpectedFont kValueFont{"Liberation Sans", 13, true, false, false};
const ExpectedFont kSmallButtonFont{"Liberation Sans", 11, false, false, false};
const ExpectedFont kPanelButtonFont{"Liberation Sans", 13, true, false, false};
const ExpectedFont kHeadingFont{"Liberation Sans", 13, true, false, true};
const ExpectedFont kSmallOmegaFont{"Liberation Serif", 19, false, false, false};
const ExpectedFont kCapitalOmegaFont{"Liberation Serif", 15, true, false, false};
const ExpectedFont kItalicIFont{"Liberation Serif", 16, true, true, false};

// QFontInfo describes the font the font system really chose, so a missing family or a substituted
// size fails here even when the widget asked for the right one.
void ExpectFont(const QWidget* widget, const ExpectedFont& expected) {
  const QFontInfo info(widget->font());
  EXPECT_EQ(info.family(), QString::fromLatin1(expected.family));
  EXPECT_EQ(info.pixelSize(), expected.pixelSize);
  EXPECT_EQ(info.bold(), expected.bold);
  EXPECT_EQ(info.italic(), expected.italic);
  EXPECT_EQ(widget->font().underline(), expected.underline);
}

TEST_F(LayoutTest, Window) {
  EXPECT_EQ(Window()->windowTitle(), QStringLiteral("Anpassung der Vorkan-Ellipse"));
  EXPECT_TRUE(Window()->windowState() & Qt::WindowMaximized);
  // normalGeometry is the rectangle the window takes when it leaves the maximized state it starts
  // in.
  EXPECT_EQ(Window()->normalGeometry(), QRect(207, 135, 1374, 920));
  ExpectFont(Window(), kWindowFont);
  const QIcon icon = Window()->windowIcon();
  // Stopping here keeps the pixel loop from reading an image made from a null icon.
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
  // Every pixel of the icon is opaque.
  const QImage image = icon.pixmap(32, 32).toImage();
  // ASSERT inside the loop ends the test at the first translucent pixel instead of reporting up to
  // 1024 failures.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(qAlpha(image.pixel(x, y)), 255);
}

// One row per panel; the pointer to member lets the same table read the panel from whatever form
// the fixture built.
struct PanelCase {
  const char* name;
  platform::Panel* TForm1::*panel;
  QRect geometry;
  QColor colour;
  const ExpectedFont* font;
  QColor textColour;  // black for the window's own colour
  // Compared through isVisibleTo(Window()), so it means visible relative to the window and holds
  // before the window is shown.
  bool visible;
};

// The rows are in bottom-to-top stacking order, which PanelsInStackingOrder checks; Panel6 shares
// Panel2's rectangle but is hidden, and Panel5 covers the whole 1017 x 697 area above all others.
const PanelCase kPanels[] = {
    {"Panel1", &TForm1::Panel1, {0, 576, 1017, 121}, {85, 85, 85}, &kStripFont, {255, 255, 255}, true},
    {"Panel2", &TForm1::Panel2, {808, 0, 209, 329}, {85, 85, 85}, &kStripFont, {255, 255, 255}, true},
    {"Panel3", &TForm1::Panel3, {0, 0, 800, 570}, {255, 255, 255}, &kWindowFont, {0, 0, 0}, true},
    {"Panel4", &TForm1::Panel4, {808, 336, 209, 233}, {85, 85, 85}, &kStripFont, {255, 255, 255}, true},
    {"Panel6", &TForm1::Panel6, {808, 0, 209, 329}, {121, 121, 121}, &kWindowFont, {0, 0, 0}, false},
    {"Panel5", &TForm1::Panel5, {0, 0, 1017, 697}, {85, 85, 85}, &kWindowFont, {0, 0, 0}, true},
};

TEST_F(LayoutTest, PanelsInStackingOrder) {
  // The work area is taken from Panel1, and every panel must have this same parent.
  QWidget* workArea = WidgetOf(form->Panel1)->parentWidget();
  const QObjectList& stack = workArea->children();  // bottom to top
  // Starting at -1 lets the first panel sit at index 0; a panel missing from the list gets index
  // -1 and fails the EXPECT_GT.
  int previousIndex = -1;
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.name);
    platform::qt::PanelWidget* panel = WidgetOf(form.get()->*c.panel);
    EXPECT_EQ(panel->parentWidget(), workArea);
    EXPECT_EQ(panel->geometry(), c.geometry);
    EXPECT_EQ(panel->Colour(), c.colour);
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), c.textColour);
    ExpectFont(panel, *c.font);
    EXPECT_EQ(panel->isVisibleTo(Window()), c.visible);
    EXPECT_EQ(panel->frameShape(), QFrame::Panel);
    EXPECT_EQ(panel->frameShadow(), QFrame::Raised);
    EXPECT_EQ(panel->lineWidth(), 1);
    // indexOf returns a size type; the cast keeps the comparison with previousIndex in int.
    const int index = static_cast<int>(stack.indexOf(panel));
    EXPECT_GT(index, previousIndex);
    previousIndex = index;
  }
}

TEST_F(LayoutTest, ClientAreaColourAndScrolling) {
  StartProgram();
  QWidget* workArea = WidgetOf(form->Panel1)->parentWidget();
  // A QScrollArea holds its widget inside its viewport, so the scroll area is the work area's
  // grandparent.
  auto* area = qobject_cast<QScrollArea*>(workArea->parentWidget()->parentWidget());
  ASSERT_NE(area, nullptr);
  // The minimum is the union of the panels: Panel1 spans 0 to 1017 across and 576 + 121 = 697
  // down.
  EXPECT_EQ(workArea->minimumSize(), QSize(1017, 697));
  // Leaving the maximized start state is needed for the following resize to change the window's
  // size.
  Window()->showNormal();

  // At 1200 x 800 the window is larger than the 1017 x 697 minimum, so neither scroll bar has any
  // range.
  Window()->resize(1200, 800);
  platform::ProcessMessages();
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
  // The sample points lie in the gaps: x 803 between Panel3 (ends at 799) and Panel2 (starts at
  // 808), y 573 between Panel3 and Panel1, (900, 332) and (900, 572) above and below Panel4, and
  // the last three right of 1017, below 697 and at the window's last pixel.
  const QImage shown = Window()->grab().toImage();
  // The gaps between the panels and the rest right and below show the window colour.
  for (QPoint p : {QPoint(803, 100), QPoint(100, 573), QPoint(900, 332), QPoint(900, 572), QPoint(1100, 300),
                   QPoint(500, 750), QPoint(1199, 799)})
    EXPECT_EQ(QColor(shown.pixel(p)), QColor(92, 92, 92)) << p.x() << "," << p.y();

  // At 600 x 400 the window is smaller than the minimum in both directions, so both bars gain a
  // range.
  Window()->resize(600, 400);
  platform::ProcessMessages();
  EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}

// A table row for one control; control is a function so that one table can reach controls of
// different types, and nullptr for caption or font means that property is not checked.
struct ControlCase {
  const char* name;
  QWidget* (*control)(const TForm1&);
  platform::Panel* TForm1::*panel;
  QRect geometry;  // labels: the place; their size follows the text
  const char* caption;
  const ExpectedFont* font;
};

// The name of a component and a way to reach it.
#define COMPONENT(name) #name, [](const TForm1& form) -> QWidget* { return WidgetOf(form.name); }

// Rows are grouped by panel; their order is not checked. PaintBox1 reaches past Panel3 on every
// side: -180 + 1040 = 860 > 800 across and -30 + 1040 = 1010 > 570 down.
const ControlCase kControls[] = {
    {COMPONENT(Label1), &TForm1::Panel1, {24, 16, 0, 0}, "Exzentrizität  e", &kStripFont},
    {COMPONENT(Label2), &TForm1::Panel1, {24, 72, 0, 0}, "Große Halbachse a  (in Bogensekunden)",
     &kStripFont},
    {COMPONENT(Label3), &TForm1::Panel1, {544, 40, 0, 0}, "Periastronwinkel       (Grad)", &kStripFont},
    {COMPONENT(Label9), &TForm1::Panel1, {664, 34, 0, 0}, "ω", &kSmallOmegaFont},
    {COMPONENT(ScrollBar1), &TForm1::Panel1, {24, 37, 369, 12}, nullptr, nullptr},
    {COMPONENT(Edit1), &TForm1::Panel1, {408, 32, 49, 22}, "", &kValueFont},
    {COMPONENT(ScrollBar2), &TForm1::Panel1, {24, 93, 369, 12}, nullptr, nullptr},
    {COMPONENT(Edit2), &TForm1::Panel1, {408, 86, 49, 22}, "", &kValueFont},
    {COMPONENT(ScrollBar3), &TForm1::Panel1, {544, 61, 369, 12}, nullptr, nullptr},
    {COMPONENT(Edit3), &TForm1::Panel1, {928, 56, 49, 22}, "", &kValueFont},
    {COMPONENT(Button4), &TForm1::Panel1, {929, 40, 49, 15}, "Null", &kSmallButtonFont},
    {COMPONENT(Button1), &TForm1::Panel1, {409, 16, 49, 15}, "Vorkan", &kSmallButtonFont},
    {COMPONENT(Button3), &TForm1::Panel2, {38, 280, 123, 25}, "Ende", &kStripFont},
    {COMPONENT(Button2), &TForm1::Panel2, {38, 200, 123, 25}, "Info", &kStripFont},
    {COMPONENT(CheckBox1), &TForm1::Panel2, {32, 40, 145, 17}, "Modell-Ellipse", &kStripFont},
    {COMPONENT(CheckBox2), &TForm1::Panel2, {32, 80, 145, 17}, "Vorkan-Ellipsen", &kStripFont},
    {COMPONENT(Button9), &TForm1::Panel2, {38, 240, 123, 25}, "Tipp", &kStripFont},
    {COMPONENT(Image2), &TForm1::Panel3, {0, 0, 800, 570}, nullptr, nullptr},
    {COMPONENT(Image1), &TForm1::Panel3, {0, 0, 800, 570}, nullptr, nullptr},
    {COMPONENT(PaintBox1), &TForm1::Panel3, {-180, -30, 1040, 1040}, nullptr, nullptr},
    {COMPONENT(Label5), &TForm1::Panel4, {8, 57, 0, 0}, "Winkel       zur Knotenlinie", &kStripFont},
    {COMPONENT(Label4), &TForm1::Panel4, {10, 152, 0, 0}, "Inklination    (Grad)", &kStripFont},
    {COMPONENT(Label6), &TForm1::Panel4, {64, 8, 0, 0}, "Bahnebene", &kHeadingFont},
    {COMPONENT(Label7), &TForm1::Panel4, {62, 54, 0, 0}, "Ω", &kCapitalOmegaFont},
    {COMPONENT(Label8), &TForm1::Panel4, {84, 150, 0, 0}, "i", &kItalicIFont},
    {COMPONENT(ScrollBar5), &TForm1::Panel4, {8, 93, 145, 12}, nullptr, nullptr},
    {COMPONENT(Edit5), &TForm1::Panel4, {160, 88, 41, 22}, "", &kValueFont},
    {COMPONENT(Button6), &TForm1::Panel4, {160, 113, 41, 15}, "Vorkan", &kSmallButtonFont},
    {COMPONENT(Button7), &TForm1::Panel4, {160, 72, 41, 15}, "Null", &kSmallButtonFont},
    {COMPONENT(ScrollBar4), &TForm1::Panel4, {8, 173, 145, 12}, nullptr, nullptr},
    {COMPONENT(Button5), &TForm1::Panel4, {160, 152, 41, 15}, "Null", &kSmallButtonFont},
    {COMPONENT(Edit4), &TForm1::Panel4, {160, 168, 41, 22}, "", &kValueFont},
    {COMPONENT(Image4), &TForm1::Panel6, {10, 24, 190, 196}, nullptr, nullptr},
    {COMPONENT(Button10), &TForm1::Panel6, {24, 280, 161, 25}, "Tipp schließen", &kPanelButtonFont},
    {COMPONENT(Image3), &TForm1::Panel5, {10, 24, 996, 585}, nullptr, nullptr},
    {COMPONENT(Button8), &TForm1::Panel5, {432, 640, 161, 25}, "zum Programm", &kPanelButtonFont},
};

// The first matching type wins; scroll bars, images and the paint box give an empty string, but
// their rows have no caption and are never compared.
QString Caption(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  return {};
}

// Labels are compared by position only, since their size follows their text; every other control
// by its whole rectangle.
TEST_F(LayoutTest, ControlsOfEveryPanel) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* control = c.control(*form);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), WidgetOf(form.get()->*c.panel));
    if (auto* label = dynamic_cast<platform::qt::LabelWidget*>(control)) {
      EXPECT_EQ(label->pos(), c.geometry.topLeft());
      EXPECT_TRUE(label->autoFillBackground());
      // A label fills its background with its panel's colour, so it covers whatever lies beneath
      // it rather than showing through.
      EXPECT_EQ(label->palette().color(QPalette::Window), WidgetOf(form.get()->*c.panel)->Colour());
    } else {
      EXPECT_EQ(control->geometry(), c.geometry);
    }
    // An empty caption is still compared, so edit boxes must start with no text.
    if (c.caption) {
      EXPECT_EQ(Caption(control), QString::fromUtf8(c.caption));
    }
    if (c.font) ExpectFont(control, *c.font);
  }
}

// Every label except Label5 takes exactly its size hint and does not wrap; Label5 wraps at 100
// pixels into exactly two lines.
TEST_F(LayoutTest, LabelsSizeToTheirTextAndLabel5WrapsInto100Pixels) {
  for (platform::qt::LabelWidget* label :
       {WidgetOf(form->Label1), WidgetOf(form->Label2), WidgetOf(form->Label3), WidgetOf(form->Label4),
        WidgetOf(form->Label6), WidgetOf(form->Label7), WidgetOf(form->Label8), WidgetOf(form->Label9)}) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_FALSE(label->wordWrap());
  }
  EXPECT_TRUE(WidgetOf(form->Label5)->wordWrap());
  EXPECT_EQ(WidgetOf(form->Label5)->width(), 100);
  // Twice the line spacing means the wrapped caption takes two lines, no more and no fewer.
  EXPECT_EQ(WidgetOf(form->Label5)->height(), 2 * QFontMetrics(WidgetOf(form->Label5)->font()).lineSpacing());
}

// Each Greek letter is a label of its own placed over a run of blanks in another label's caption.
TEST_F(LayoutTest, GreekLettersLieInTheBlankRunsOfTheirLabels) {
  struct GreekCase {
    const char* name;
    platform::Label* TForm1::*greek;
    platform::Label* TForm1::*text;
    const char* before;  // the caption up to the run of blanks
    const char* run;     // the blanks
  };
  const GreekCase cases[] = {
      {"omega", &TForm1::Label9, &TForm1::Label3, "Periastronwinkel", "       "},
      {"Omega", &TForm1::Label7, &TForm1::Label5, "Winkel", "       "},
      {"i", &TForm1::Label8, &TForm1::Label4, "Inklination", "    "},
  };
  for (const GreekCase& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::qt::LabelWidget* greek = WidgetOf(form.get()->*c.greek);
    const platform::qt::LabelWidget* text = WidgetOf(form.get()->*c.text);
    const QFontMetrics metrics(text->font());
    // The run begins at the text label's x plus the advance of the caption before it; e.g. Label9
    // at x 664 must not start before Label3's x 544 plus the width of "Periastronwinkel".
    const int runLeft = text->x() + metrics.horizontalAdvance(QString::fromLatin1(c.before));
    const int runRight = text->x() + metrics.horizontalAdvance(QString::fromLatin1(c.before) + c.run);
    EXPECT_GE(greek->x(), runLeft);
    EXPECT_LE(greek->geometry().right(), runRight) << "the Greek letter covers the text after the blanks";
    // Above its text label in the stacking order.
    const QObjectList& stack = text->parentWidget()->children();
    // Later in the children list means drawn later; since the text label fills its background, a
    // letter beneath it would be hidden.
    EXPECT_GT(stack.indexOf(greek), stack.indexOf(text));
  }
}

TEST_F(LayoutTest, LabelsAndPicturesLieBeneathTheWindowedControls) {
  for (platform::qt::PanelWidget* panel : {WidgetOf(form->Panel1), WidgetOf(form->Panel2), WidgetOf(form->Panel3),
                                           WidgetOf(form->Panel4), WidgetOf(form->Panel5), WidgetOf(form->Panel6)}) {
    // The start values make a panel with no graphic children or no windowed children pass: -1 is
    // below any index and 1 << 30 above any.
    int lastGraphic = -1, firstWindowed = 1 << 30;
    const QObjectList& stack = panel->children();
    for (int k = 0; k < stack.size(); ++k) {
      QObject* child = stack[k];
      // Labels, images and chart views count as graphic; any other widget child counts as
      // windowed, and children that are no widgets are ignored.
      const bool graphic = dynamic_cast<platform::qt::LabelWidget*>(child) ||
                           dynamic_cast<platform::qt::ImageWidget*>(child) ||
                           dynamic_cast<platform::qt::ChartViewWidget*>(child);
      if (graphic)
        lastGraphic = k;
      else if (child->isWidgetType())
        firstWindowed = std::min(firstWindowed, k);
    }
    // Every graphic child precedes every windowed one, so no label or picture is drawn over a
    // control.
    EXPECT_LT(lastGraphic, firstWindowed);
  }
}

TEST_F(LayoutTest, SliderRangesAndStartValues) {
  struct SliderCase {
    const char* name;
    platform::ScrollBar* TForm1::*bar;
    int min, max, position;
  };
  const SliderCase cases[] = {
      {"ScrollBar1", &TForm1::ScrollBar1, 0, 1000, 591},  {"ScrollBar2", &TForm1::ScrollBar2, 10, 550, 270},
      {"ScrollBar3", &TForm1::ScrollBar3, 0, 3600, 0},    {"ScrollBar4", &TForm1::ScrollBar4, 0, 1800, 550},
      {"ScrollBar5", &TForm1::ScrollBar5, -900, 900, 0},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::qt::ScrollBarWidget* bar = WidgetOf(form.get()->*c.bar);
    EXPECT_EQ(bar->Min(), c.min);
    EXPECT_EQ(bar->Max(), c.max);
    EXPECT_EQ(bar->Position(), c.position);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 10);
  }
  // The start values above must match the model's design positions as a whole set.
  EXPECT_EQ(form->SliderPositions(), model::kDesignPositions);
}

TEST_F(LayoutTest, StartState) {
  EXPECT_TRUE(WidgetOf(form->CheckBox1)->Checked());
  EXPECT_FALSE(WidgetOf(form->CheckBox2)->Checked());
  for (platform::qt::EditWidget* edit : {WidgetOf(form->Edit1), WidgetOf(form->Edit2), WidgetOf(form->Edit3),
                                         WidgetOf(form->Edit4), WidgetOf(form->Edit5)}) {
    EXPECT_TRUE(edit->Text().isEmpty());
    EXPECT_TRUE(edit->isReadOnly());
  }
  // Image1 and Image2 stay hidden yet hold pictures of the sizes of what they serve: Image2 is
  // 1040 square like PaintBox1, Image1 is 800 x 570 like Panel3.
  EXPECT_FALSE(WidgetOf(form->Image1)->isVisibleTo(Window()));
  EXPECT_FALSE(WidgetOf(form->Image2)->isVisibleTo(Window()));
  // The holders keep the pictures the chart copies from.
  EXPECT_EQ(WidgetOf(form->Image2)->Picture().Width, 1040);
  EXPECT_EQ(WidgetOf(form->Image2)->Picture().Height, 1040);
  EXPECT_EQ(WidgetOf(form->Image1)->Picture().Width, 800);
  EXPECT_EQ(WidgetOf(form->Image1)->Picture().Height, 570);
  EXPECT_EQ(WidgetOf(form->Image4)->Picture().Width, 190);
  EXPECT_EQ(WidgetOf(form->Image4)->Picture().Height, 196);
}

// The picture has 620 rows but the widget is only 585 tall, so rows 585 to 619 never show; the
// points test its four corners and one inside.
TEST_F(LayoutTest, IntroShowsRowsZeroTo584OfItsPicture) {
  const QImage shown = WidgetOf(form->Image3)->grab().toImage();
  const chart::Picture& picture = WidgetOf(form->Image3)->Picture();
  ASSERT_EQ(picture.Width, 996);
  ASSERT_EQ(picture.Height, 620);
  ASSERT_EQ(shown.size(), QSize(996, 585));
  // Masking with 0xFFFFFF drops alpha, so only the red, green and blue of each pixel are compared.
  for (QPoint p : {QPoint(0, 0), QPoint(995, 0), QPoint(300, 100), QPoint(995, 584), QPoint(0, 584)})
    EXPECT_EQ(shown.pixel(p) & 0xFFFFFFu, picture.At(p.x(), p.y()) & 0xFFFFFFu);
}

// Tab walks the panels in their order and the controls of each in theirs.
TEST_F(LayoutTest, TabOrderOfTheWorkingArea) {
  // Starting the program first hides the intro panel, whose button would otherwise take the focus.
  StartProgram();
  // Panel1's controls come first, then Panel2's and Panel4's; the read-only edit boxes are tab
  // stops too, and the final ScrollBar1 shows the round wraps back to its start.
  const std::vector<QWidget*> expected = {
      WidgetOf(form->ScrollBar1), WidgetOf(form->Edit1),      WidgetOf(form->ScrollBar2), WidgetOf(form->Edit2),
      WidgetOf(form->ScrollBar3), WidgetOf(form->Edit3),      WidgetOf(form->Button4),    WidgetOf(form->Button1),
      WidgetOf(form->Button3),    WidgetOf(form->Button2),    WidgetOf(form->CheckBox1),  WidgetOf(form->CheckBox2),
      WidgetOf(form->Button9),    WidgetOf(form->ScrollBar5), WidgetOf(form->Edit5),      WidgetOf(form->Button6),
      WidgetOf(form->Button7),    WidgetOf(form->ScrollBar4), WidgetOf(form->Button5),    WidgetOf(form->Edit4),
      WidgetOf(form->ScrollBar1)};
  // Since no control holds the focus, the first Tab must land on ScrollBar1.
  ASSERT_EQ(QApplication::focusWidget(), Window()) << "the window itself, no control";
  for (QWidget* next : expected) {
    PressKey(Qt::Key_Tab);
    // Once one stop is wrong every later stop differs as well, so the test ends at the first.
    ASSERT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
  // With the tip shown, "Tipp schließen" closes the round.
  QTest::mouseClick(WidgetOf(form->Button9), Qt::LeftButton);
  // Edit4 is last in the round; with Panel6 shown after the click on Button9, Tab from it reaches
  // Button10 instead of wrapping to ScrollBar1.
  WidgetOf(form->Edit4)->setFocus();
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(form->Button10));
  PressKey(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(form->Edit4));
  // Labels, pictures, the paint box and the panels are no tab stops.
  for (QWidget* w : std::initializer_list<QWidget*>{WidgetOf(form->Label1), WidgetOf(form->Image3),
                                                    WidgetOf(form->PaintBox1), WidgetOf(form->Panel3)})
    EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
}

// The first column of the text's ink in an edit box: pixels darker than mid-grey inside the frame.
int FirstInkColumn(const QImage& image) {
  // Columns are scanned left to right and within each column every row, skipping a one-pixel
  // border all round; the result is the first column holding a pixel of gray below 128.
  for (int x = 1; x < image.width() - 1; ++x)
    for (int y = 1; y < image.height() - 1; ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  // No ink anywhere inside the border gives -1.
  return -1;
}

// The ink's width as the font draws the text on its own, unclipped.
int InkWidth(const QString& text, const QFont& font) {
  // A 200 x 40 white canvas with the text drawn from x 20 leaves room on both sides, so the ink is
  // not clipped.
  QImage image(200, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(20, 28, text);
  // Ending the painter finishes the drawing before its pixels are read.
  painter.end();
  // The width spans the leftmost to the rightmost dark column; ink in columns 21 to 45 gives 45 -
  // 21 + 1 = 25.
  int left = -1, right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (left < 0) left = x;
        right = x;
      }
  return right - left + 1;
}

// Every longest value stands whole, at the same left margin as a one-character text in the
// same box: the box does not scroll it so that its first character touches the frame.
TEST_F(LayoutTest, TheLongestValuesStandWholeAtTheUsualMargin) {
  // The German locale gives the decimal comma the expected texts use.
  LocaleOverride german("de_DE.UTF-8");
  StartProgram();
  struct ValueCase {
    const char* text;
    platform::ScrollBar* TForm1::*bar;
    int position;
    platform::Edit* TForm1::*edit;
  };
  // Each position yields the longest text its edit box shows: ScrollBar3 at 3599 gives "359,9",
  // ScrollBar1 at 1 gives "0,001".
  const ValueCase cases[] = {
      {"0,001", &TForm1::ScrollBar1, 1, &TForm1::Edit1},     {"5,5", &TForm1::ScrollBar2, 550, &TForm1::Edit2},
      {"359,9", &TForm1::ScrollBar3, 3599, &TForm1::Edit3},  {"179,9", &TForm1::ScrollBar4, 1799, &TForm1::Edit4},
      {"-89,9", &TForm1::ScrollBar5, -899, &TForm1::Edit5},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    platform::qt::EditWidget* edit = WidgetOf(form.get()->*c.edit);
    const QString text = QString::fromLatin1(c.text);
    WidgetOf(form.get()->*c.bar)->SetPosition(c.position);
    // The position reaches the edit box through the program's own update; the pixels are compared
    // only once the text is known to be right.
    ASSERT_EQ(edit->Text(), text);
    const QImage whole = edit->grab().toImage();
    // One character fits without scrolling, so its first ink column is the box's usual left
    // margin.
    edit->setText(text.left(1));  // one character, which cannot scroll
    const QImage first = edit->grab().toImage();
    EXPECT_EQ(FirstInkColumn(whole), FirstInkColumn(first));
    EXPECT_GE(FirstInkColumn(whole), 2) << "the text touches the frame";
    int right = -1;
    // Scanning leftwards from width - 2, it stops at the first column that holds ink, which is the
    // rightmost ink column.
    for (int x = whole.width() - 2; x > 0 && right < 0; --x)
      for (int y = 1; y < whole.height() - 1; ++y)
        if (qGray(whole.pixel(x, y)) < 128) right = x;
    // Equal to the width of the unclipped text means no part of the text is cut off at either
    // side.
    EXPECT_EQ(right - FirstInkColumn(whole) + 1, InkWidth(text, edit->font())) << "the text is cut";
    // At least one clear column must remain before the right frame.
    EXPECT_LT(right, whole.width() - 2) << "the text touches the frame on the right";
  }
}

}  // namespace
}  // namespace window_test
