// Teacher mode: nothing of it without --teacher, the working area as it is, and the strip's meter,
// solutions, geometry, exercises and worksheets driven as a teacher drives them.
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "TeacherPanel.h"
#include "WindowFixture.h"
#include "analysis/StrokeScorer.h"
#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "analysis/Twin.h"
#include "analysis/Worksheet.h"
#include "model/OrbitElements.h"
#include "teacher/FitMeter.h"
#include "teacher/SliderMoves.h"
#include "teacher/TeacherStrip.h"
#include "teacher/WorksheetFiles.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// Slider positions in the field order SetPositions uses: eccentricity, semi-major axis, periastron
// angle, inclination, node angle. The meter test expects the blue row to grade these as lying on
// the line.
constexpr model::SliderPositions kBlueFit{591, 248, 3292, 1363, 454};
// Differs from kBlueFit only in the second and third fields, the semi-major axis and the
// periastron angle.
constexpr model::SliderPositions kRedFit{591, 502, 1492, 1363, 454};

// Builds each window in teacher mode and records the name of every chart procedure it runs. Tests
// clear the record before an action and then compare it with the sequence they expect.
class TeacherTest : public WindowTest {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>(true);
    form->OnChartCall = [this](std::string_view call) { calls.emplace_back(call); };
  }

  // Dereferences form->Teacher, which is null without teacher mode. It is valid here only because
  // SetUp passes true.
  TeacherPanel& Strip() const { return *form->Teacher; }

  QString Text(const platform::Label* label) const { return WidgetOf(label)->text(); }

  // Each slider goes through its widget, so its change handler runs and may compose the chart once
  // per slider that actually moves.
  void SetPositions(const model::SliderPositions& p) {
    WidgetOf(form->ScrollBar1)->SetPosition(p.Eccentricity);
    WidgetOf(form->ScrollBar2)->SetPosition(p.SemiMajorAxis);
    WidgetOf(form->ScrollBar3)->SetPosition(p.PeriastronAngle);
    WidgetOf(form->ScrollBar4)->SetPosition(p.Inclination);
    WidgetOf(form->ScrollBar5)->SetPosition(p.NodeAngle);
  }

  void Click(const platform::Control* control) { QTest::mouseClick(WidgetOf(control), Qt::LeftButton); }

  // Types into the task field and presses Return, as a teacher does.
  void TypeTaskNumber(const QString& text) {
    QLineEdit* field = WidgetOf(Strip().TaskField);
    field->setFocus();
    // Selecting first lets the typed number replace the field's earlier text instead of being
    // appended to it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
};

// The working area of a window, as the window paints it: 1017 x 697 from its top left corner.
QImage WorkingArea(const TForm1& form) {
  // The working area is Panel1's parent. Grabbing only 1017 x 697 from its corner leaves out the
  // strip at x 1024, and the RGB32 conversion gives both windows one pixel format for comparison.
  QWidget* workArea = WidgetOf(form.Panel1)->parentWidget();
  return workArea->grab(QRect(0, 0, 1017, 697)).toImage().convertToFormat(QImage::Format_RGB32);
}

// Built on first use and kept for the whole process, so the two scorers come from the same
// observed-orbits picture that ReferenceChart composes with.
const analysis::StrokeScorer& Scorer(analysis::ObservedColour colour) {
  static const analysis::StrokeScorer blue = analysis::MakeScorer(ReferenceChart::Orbits(), analysis::ObservedColour::Blue);
  static const analysis::StrokeScorer red = analysis::MakeScorer(ReferenceChart::Orbits(), analysis::ObservedColour::Red);
  return colour == analysis::ObservedColour::Blue ? blue : red;
}

// A text of the strip with the window's decimal separator in place of the comma.
QString WithSeparator(std::string text, char separator) {
  // For example "0,02" with separator '.' becomes "0.02", matching a window whose locale uses a
  // point.
  for (char& c : text)
    if (c == ',') c = separator;
  return QString::fromUtf8(text);
}

QImage PictureImage(const chart::Picture& p) {
  // Wraps the picture's pixels at 4 bytes each with a stride of Width * 4. copy() makes the image
  // own its data, so it outlives p.
  return QImage(reinterpret_cast<const uchar*>(p.Pixels.data()), p.Width, p.Height, p.Width * 4,
                QImage::Format_RGB32)
      .copy();
}

// --- Without --teacher ----------------------------------------------------------------------

TEST_F(WindowTest, TheDefaultWindowMakesNoTeacherStrip) {
  // Without the flag no strip object exists at all, which is why Strip() is confined to
  // TeacherTest.
  EXPECT_EQ(form->Teacher, nullptr);
  QWidget* workArea = WidgetOf(form->Panel1)->parentWidget();
  // 1017 wide here, against 1284 with the strip (1024 + 260).
  EXPECT_EQ(workArea->minimumSize(), QSize(1017, 697));
  // Nothing of the window lies beyond the working area.
  for (const QWidget* child : workArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_LE(child->geometry().right(), 1016) << child->metaObject()->className();
}

// The same actions on a window without and with the strip: the working area shows the same
// pixels after each of them, and the chart procedures run in the same order.
TEST(TeacherWorkingArea, KeepsEveryPixelOfTheWindowWithoutTheStrip) {
  // One pass's snapshots of the working area and its recorded chart procedures.
  struct Run {
    std::vector<QImage> shown;
    Calls calls;
  };
  // Each pass builds its own window, so both start from the same intro state.
  const auto runOne = [](bool teacherMode) {
    Run run;
    auto form = std::make_unique<TForm1>(teacherMode);
    form->OnChartCall = [&run](std::string_view call) { run.calls.emplace_back(call); };
    QWidget* window = WidgetOf(form.get());
    window->show();
    // The window must be active for key clicks on its handle to reach the focused slider.
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    platform::ProcessMessages();
    const auto click = [](const platform::Control* control) {
      QTest::mouseClick(WidgetOf(control), Qt::LeftButton);
      platform::ProcessMessages();
    };
    const auto key = [&](Qt::Key k) {
      QTest::keyClick(window->windowHandle(), k);
      platform::ProcessMessages();
    };
    // Nine snapshots in all, one after each group of actions, so a difference points to the action
    // that caused it.
    run.shown.push_back(WorkingArea(*form));  // the intro
    click(form->Button8);                     // "zum Programm"
    run.shown.push_back(WorkingArea(*form));
    key(Qt::Key_Tab);  // the eccentricity slider
    key(Qt::Key_Right);
    key(Qt::Key_PageDown);
    run.shown.push_back(WorkingArea(*form));
    click(form->Button6);  // "Vorkan" at the node angle
    click(form->Button4);  // "Null" at the periastron angle
    run.shown.push_back(WorkingArea(*form));
    click(form->CheckBox2);  // the observed orbits under the model
    run.shown.push_back(WorkingArea(*form));
    click(form->CheckBox1);  // the model off
    run.shown.push_back(WorkingArea(*form));
    click(form->Button9);  // "Tipp"
    run.shown.push_back(WorkingArea(*form));
    click(form->Button10);  // "Tipp schließen"
    click(form->CheckBox1);
    WidgetOf(form->ScrollBar4)->SetPosition(1200);
    run.shown.push_back(WorkingArea(*form));
    click(form->Button2);  // "Info"
    run.shown.push_back(WorkingArea(*form));
    // Unhooked before destruction, so procedures run during teardown are not recorded and only the
    // actions are compared.
    form->OnChartCall = nullptr;
    form.reset();
    // Lets pending deletions finish before the second pass creates its window.
    platform::ProcessMessages();
    return run;
  };
  const Run plain = runOne(false);
  const Run teacher = runOne(true);
  // Both passes must run the same chart procedures in the same order, not just show the same
  // pixels.
  EXPECT_EQ(teacher.calls, plain.calls);
  ASSERT_EQ(teacher.shown.size(), plain.shown.size());
  for (std::size_t k = 0; k < plain.shown.size(); ++k) {
    SCOPED_TRACE(k);
    // SCOPED_TRACE(k) names the snapshot, and the first differing pixel locates the fault.
    const ImageDifference difference = Differences(teacher.shown[k], plain.shown[k]);
    EXPECT_EQ(difference.count, 0) << "first at " << difference.first.x() << "," << difference.first.y();
  }
}

// --- The strip ------------------------------------------------------------------------------

TEST_F(TeacherTest, TheStripStandsBesideTheWorkingAreaAndScrollsWithIt) {
  StartProgram();
  const QWidget* strip = WidgetOf(Strip().Strip);
  // The strip spans x 1024..1283, which is why the working area's minimum width grows to 1284.
  EXPECT_EQ(strip->geometry(), QRect(1024, 0, 260, 697));
  EXPECT_EQ(WidgetOf(Strip().Strip)->Colour(), QColor(85, 85, 85));
  EXPECT_TRUE(strip->font().bold());
  EXPECT_EQ(strip->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  QWidget* workArea = WidgetOf(form->Panel1)->parentWidget();
  EXPECT_EQ(workArea->minimumSize(), QSize(1284, 697));
  // The working area sits in the scroll area's viewport widget, so the scroll area is two parents
  // up.
  auto* area = qobject_cast<QScrollArea*>(workArea->parentWidget()->parentWidget());
  ASSERT_NE(area, nullptr);
  Window()->showNormal();
  // 1300 leaves room for the 1284 minimum, so no horizontal scrolling is needed.
  Window()->resize(1300, 800);
  platform::ProcessMessages();
  EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
  // 1200 is narrower than 1284, so the scroll bar gets a range.
  Window()->resize(1200, 800);
  platform::ProcessMessages();
  EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
}

TEST_F(TeacherTest, TabGoesOnThroughTheStripAfterTheWindowsOwnStops) {
  StartProgram();
  // Starts from Edit4, so the next Tab leaves the window's own stops and enters the strip.
  WidgetOf(form->Edit4)->setFocus();
  // "Tipp schließen" is hidden; the task's own buttons wait for a task.
  const std::vector<QWidget*> expected = {
      WidgetOf(Strip().BlueFitButton), WidgetOf(Strip().RedFitButton), WidgetOf(Strip().TwinButton),
      WidgetOf(Strip().CentreAndFociBox), WidgetOf(Strip().MotionBox), WidgetOf(Strip().NewTaskButton),
      WidgetOf(Strip().TaskField), WidgetOf(Strip().TaskFieldButton), WidgetOf(form->ScrollBar1)};
  for (QWidget* next : expected) {
    // ASSERT stops at the first wrong focus, since every later step would be off as well. The last
    // expected stop wraps back to ScrollBar1.
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
  // Backtab from ScrollBar1 returns to the strip's last stop.
  PressKey(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Strip().TaskFieldButton));
}

TEST_F(TeacherTest, TheMeterShowsTheLibrarysNumbersAfterEveryStep) {
  StartProgram();
  // A fixed seed gives the same six random positions on every run. Together with the two fits,
  // eight positions are checked.
  std::mt19937 random(1414);
  std::vector<model::SliderPositions> positions = {kBlueFit, kRedFit};
  for (int n = 0; n < 6; ++n)
    positions.push_back({std::uniform_int_distribution(0, 1000)(random), std::uniform_int_distribution(10, 550)(random),
                         std::uniform_int_distribution(0, 3600)(random), std::uniform_int_distribution(0, 1800)(random),
                         std::uniform_int_distribution(-900, 900)(random)});
  const char separator = form->DecimalSeparator();
  for (const model::SliderPositions& p : positions) {
    SCOPED_TRACE(testing::Message() << p.Eccentricity << "," << p.SemiMajorAxis << "," << p.PeriastronAngle << ","
                                    << p.Inclination << "," << p.NodeAngle);
    SetPositions(p);
    const model::TOrbitElements elements = model::ElementsFromPositions(p);
    const char* const captions[] = {"Vorkan A (blau)", "Vorkan B (rot)"};
    const analysis::ObservedColour colours[] = {analysis::ObservedColour::Blue, analysis::ObservedColour::Red};
    for (int k = 0; k < 2; ++k) {
      // The expected line comes from the same library calls the strip should use, so any position
      // can be checked without stored numbers.
      const teacher::MeterLine expected =
          teacher::MeterLineFor(captions[k], Scorer(colours[k]).Evaluate(elements), separator);
      const TeacherPanel::MeterRow& row = Strip().Meter[k];
      EXPECT_EQ(Text(row.Caption), QString::fromUtf8(expected.caption));
      EXPECT_EQ(Text(row.Rms), QString::fromUtf8(expected.rmsText));
      EXPECT_EQ(Text(row.Max), QString::fromUtf8(expected.maxText));
      EXPECT_EQ(Text(row.Grade), QString::fromUtf8(expected.gradeText));
      // The bar is 112 pixels at a fraction of 1; for example 0.5 gives 56.
      EXPECT_EQ(WidgetOf(row.Bar)->width(), static_cast<int>(std::lround(expected.barFraction * 112)));
      // barColour holds red in its low byte, green in the next and blue in the third; for example
      // 0x0000FF is pure red.
      EXPECT_EQ(WidgetOf(row.Bar)->Colour(), QColor(expected.barColour & 0xFF, expected.barColour >> 8 & 0xFF,
                                                    expected.barColour >> 16 & 0xFF));
    }
  }
  // Values: the documented scores of the tip's fits, as vorkan-chart --score prints them.
  SetPositions(kBlueFit);
  // Fixed numbers for kBlueFit, written with commas and converted to the window's separator.
  EXPECT_EQ(Text(Strip().Meter[0].Rms), WithSeparator("RMS 0,02 px (0,0004\u2033)", separator));
  EXPECT_EQ(Text(Strip().Meter[0].Grade), QStringLiteral("liegt auf der Linie"));
  EXPECT_EQ(Text(Strip().FocusDistance),
            WithSeparator("Abstand Schwerpunkt \u2013 Brennpunkt: 35,6 px (0,593\u2033)", separator));
}

TEST_F(TeacherTest, WithTheModelOffTheMeterSaysSoInsteadOfShowingNumbers) {
  StartProgram();
  const QWidget* notice = WidgetOf(Strip().MeterNotice);
  EXPECT_FALSE(notice->isVisible());
  // CheckBox1 switches the model off; the second click below switches it back on.
  Click(form->CheckBox1);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(Text(Strip().MeterNotice), QString::fromUtf8(teacher::kModelOffNotice));
  for (const auto& row : Strip().Meter) {
    EXPECT_FALSE(WidgetOf(row.Rms)->isVisible());
    EXPECT_FALSE(WidgetOf(row.Bar)->isVisible());
  }
  EXPECT_EQ(Text(Strip().FocusDistance), QString());
  Click(form->CheckBox1);
  EXPECT_FALSE(notice->isVisible());
  EXPECT_TRUE(WidgetOf(Strip().Meter[1].Rms)->isVisible());
}

// Each solution button sets the sliders that stand elsewhere, each through its change handler:
// one refresh sequence per slider that moves, and the viewport shows the chart for the result.
TEST_F(TeacherTest, SolutionButtonsMoveTheSlidersThroughTheirChangeHandlers) {
  StartProgram();
  // The five procedures of one composition, repeated once per moved slider.
  const Calls refresh = {"ReadElements", "RedrawChart", "PresentChart", "PresentChart", "ShowOverlayOnly"};
  struct Case {
    const char* name;
    // A pointer to member lets one table drive all three buttons on the same strip.
    platform::Button* TeacherPanel::*button;
    model::SliderPositions expected;
    int compositions;
  };
  const Case cases[] = {
      {"blue from the design", &TeacherPanel::BlueFitButton, kBlueFit, 4},        // a, w, i, node
      {"blue again", &TeacherPanel::BlueFitButton, kBlueFit, 0},
      {"twin", &TeacherPanel::TwinButton, analysis::Twin(kBlueFit), 2},            // w, i
      {"red from the twin", &TeacherPanel::RedFitButton, kRedFit, 3},             // a, w, i
      {"twin of red", &TeacherPanel::TwinButton, analysis::Twin(kRedFit), 2},
      {"twin of the twin", &TeacherPanel::TwinButton, kRedFit, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    Click(Strip().*c.button);
    EXPECT_EQ(form->SliderPositions(), c.expected);
    EXPECT_EQ(Compositions(), c.compositions);
    Calls expected;
    // For example, 4 compositions expect 20 entries, the refresh sequence four times over.
    for (int k = 0; k < c.compositions; ++k) expected.insert(expected.end(), refresh.begin(), refresh.end());
    EXPECT_EQ(calls, expected);
    // A chart composed freshly for the expected positions, with the model on and no overlay, is
    // what the viewport must match.
    const ReferenceChart reference(c.expected, true, false);
    EXPECT_EQ(Differences(Viewport(), reference.VisibleRegion()).count, 0);
  }
  EXPECT_EQ(Text(Strip().SolutionText), QString::fromUtf8(teacher::kTwinExplanation));
}

// The geometry is drawn by the view above the chart: switching it on or off composes nothing,
// the chart's bitmap stays the chart of the controls, and the viewport shows the shapes.
TEST_F(TeacherTest, TheGeometryNeverChangesTheChartBitmap) {
  StartProgram();
  SetPositions(kBlueFit);
  const ReferenceChart reference(kBlueFit, true, false);
  // Compares the live bitmap's viewport rectangle with the reference's rows pixel by pixel.
  const auto bitmapIsTheReference = [&] {
    for (int y = 0; y < chart::kViewportHeight; ++y)
      for (int x = 0; x < chart::kViewportWidth; ++x)
        if (form->Chart().Bitmap().PixelAt(x + chart::kViewportLeft, y + chart::kViewportTop) !=
            reference.VisibleRow(y)[x])
          return false;
    return true;
  };
  ASSERT_EQ(Differences(Viewport(), reference.VisibleRegion()).count, 0);
  calls.clear();
  Click(Strip().CentreAndFociBox);
  Click(Strip().MotionBox);
  platform::ProcessMessages();
  // Toggling the geometry boxes must run no chart procedure at all.
  EXPECT_TRUE(calls.empty()) << "nothing composed";
  EXPECT_TRUE(bitmapIsTheReference());
  const QImage shown = Viewport();
  // More than 50 differing pixels shows that the shapes are drawn over the chart in the view.
  EXPECT_GT(Differences(shown, reference.VisibleRegion()).count, 50);
  // Violet around the black marker at viewport (490, 340), 7 pixels out.
  const QColor ring(shown.pixel(490 + 7, 340));
  // The ring pixel must be clearly violet, with blue exceeding green by more than 60.
  EXPECT_GT(ring.blue(), ring.green() + 60) << ring.name().toStdString();

  // A slider step: the shapes follow the new model, the bitmap is still the chart.
  WidgetOf(form->ScrollBar2)->SetPosition(300);
  const ReferenceChart moved({591, 300, 3292, 1363, 454}, true, false);
  // Every seventh row keeps the check short. ASSERT stops at the first wrong pixel.
  for (int y = 0; y < chart::kViewportHeight; y += 7)
    for (int x = 0; x < chart::kViewportWidth; ++x)
      ASSERT_EQ(form->Chart().Bitmap().PixelAt(x + chart::kViewportLeft, y + chart::kViewportTop), moved.VisibleRow(y)[x]);
  EXPECT_GT(Differences(Viewport(), moved.VisibleRegion()).count, 50);

  // Both off: the viewport is the chart again, pixel for pixel.
  calls.clear();
  Click(Strip().CentreAndFociBox);
  Click(Strip().MotionBox);
  platform::ProcessMessages();
  EXPECT_TRUE(calls.empty());
  // With both boxes off, the view adds nothing over the moved chart.
  EXPECT_EQ(Differences(Viewport(), moved.VisibleRegion()).count, 0);
}

// A task typed into the field: its target in place of the observed orbits, the same picture
// on every run; its solution scores on the line; ending it brings the Vorkan picture back.
TEST_F(TeacherTest, ATaskFromTheFieldShowsItsTargetAndItsSolutionFitsIt) {
  StartProgram();
  EXPECT_FALSE(WidgetOf(Strip().SolutionButton)->isEnabled());
  // A field with a letter starts no task and only shows the hint.
  TypeTaskNumber(QStringLiteral("12a45"));
  EXPECT_FALSE(Strip().Logic().TaskActive());
  EXPECT_EQ(Text(Strip().TaskText), QString::fromUtf8(teacher::kTaskNumberHint));

  TypeTaskNumber(QStringLiteral("12345"));
  ASSERT_TRUE(Strip().Logic().TaskActive());
  // Starting a task switches the observed-orbits box on, so its target appears without a further
  // click.
  EXPECT_TRUE(WidgetOf(form->CheckBox2)->Checked()) << "the target shows at once";
  EXPECT_TRUE(WidgetOf(Strip().SolutionButton)->isEnabled());
  EXPECT_FALSE(WidgetOf(Strip().BlueFitButton)->isEnabled());
  EXPECT_EQ(Text(Strip().Meter[0].Caption), QString::fromUtf8("Aufgabe 12345 (gr\u00FCn)"));
  EXPECT_FALSE(WidgetOf(Strip().Meter[1].Caption)->isVisible());
  const model::SliderPositions solution = analysis::TaskPositions(12345);
  // The target picture drawn for the task's solution; the viewport and the scorer below are
  // compared against it.
  const chart::Picture target = analysis::TargetPicture(solution, ReferenceChart::Orbits());
  // With the model off, the viewport is the target picture itself.
  Click(form->CheckBox1);
  EXPECT_EQ(Differences(Viewport(), PictureImage(target)).count, 0);
  Click(form->CheckBox1);

  calls.clear();
  Click(Strip().SolutionButton);
  EXPECT_EQ(form->SliderPositions(), solution);
  // One composition per move MovesTo lists from the design positions, which the sliders hold after
  // StartProgram here.
  EXPECT_EQ(Compositions(), static_cast<int>(teacher::MovesTo(model::kDesignPositions, solution).size()));
  EXPECT_EQ(Text(Strip().Meter[0].Grade), QStringLiteral("liegt auf der Linie"));
  const analysis::StrokeScorer scorer = analysis::TargetScorer(target);
  // The solution must score under 0.5 RMS against its own target.
  EXPECT_LT(scorer.Evaluate(model::ElementsFromPositions(solution)).rms, 0.5);
  EXPECT_EQ(Text(Strip().Meter[0].Rms),
            QString::fromUtf8(teacher::MeterLineFor("", scorer.Evaluate(model::ElementsFromPositions(solution)),
                                                    form->DecimalSeparator())
                                  .rmsText));

  Click(Strip().EndTaskButton);
  EXPECT_FALSE(Strip().Logic().TaskActive());
  EXPECT_TRUE(WidgetOf(Strip().BlueFitButton)->isEnabled());
  EXPECT_EQ(Text(Strip().Meter[1].Caption), QStringLiteral("Vorkan B (rot)"));
  // After the task ends, the sliders stay at the solution and the observed orbits show again, so
  // the reference has overlay on.
  const ReferenceChart vorkan(solution, true, true);
  EXPECT_EQ(Differences(Viewport(), vorkan.VisibleRegion()).count, 0);
}

TEST_F(TeacherTest, ANewTaskTakesItsNumberFromTheRandomWord) {
  StartProgram();
  // A fixed word makes the new task's number predictable.
  Strip().RandomWord = [] { return std::uint32_t{4242424242u}; };
  Click(Strip().NewTaskButton);
  const int number = analysis::TaskNumberFromWord(4242424242u);
  ASSERT_TRUE(Strip().Logic().TaskActive());
  EXPECT_EQ(Strip().Logic().TaskNumber(), number);
  EXPECT_EQ(WidgetOf(Strip().TaskField)->text(), QString::number(number));
  // The image control shows the target picture for the task drawn from that word.
  EXPECT_EQ(WidgetOf(form->Image1)->Picture().Pixels,
            analysis::TargetPicture(analysis::TaskPositions(number), ReferenceChart::Orbits()).Pixels);
}

// Gives each worksheet test its own new temporary folder and removes it afterwards.
class TeacherWorksheetTest : public TeacherTest {
 protected:
  void SetUp() override {
    TeacherTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "teacher-window-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer from pattern.data().
    folder = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // The window is torn down first, then the folder with whatever it wrote.
    TeacherTest::TearDown();
    fs::remove_all(folder);
  }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path folder;
};

TEST_F(TeacherWorksheetTest, GoesIntoTheChosenFolderAsPictureAndAnswerKey) {
  StartProgram();
  TypeTaskNumber(QStringLiteral("54321"));
  int asked = 0;
  // The first call behaves like a cancelled dialog; the second returns the folder.
  Strip().ChooseFolder = [&]() -> std::optional<std::string> {
    ++asked;
    return asked == 1 ? std::nullopt : std::optional<std::string>(folder.string());
  };
  Click(Strip().WorksheetButton);  // cancelled
  EXPECT_TRUE(Names().empty());
  Click(Strip().WorksheetButton);
  EXPECT_EQ(asked, 2);
  // Exactly the picture and the answer key, named after the task number.
  EXPECT_EQ(Names(), (std::set<std::string>{"Aufgabe-54321.png", "Aufgabe-54321-Loesung.txt"}));
  // Read in binary so the key's bytes, line ends included, compare exactly.
  std::ifstream key(folder / "Aufgabe-54321-Loesung.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(key), {}), analysis::AnswerKey(54321, form->DecimalSeparator()));
  EXPECT_EQ(Text(Strip().TaskText), QString::fromUtf8(teacher::WorksheetSavedText(54321)));
}

TEST_F(TeacherWorksheetTest, AFailureSaysSoInABoxAndLeavesNoFile) {
  StartProgram();
  TypeTaskNumber(QStringLiteral("54321"));
  // A subfolder that does not exist, so saving into it fails.
  const fs::path missing = folder / "nicht-da";
  Strip().ChooseFolder = [&] { return std::optional<std::string>(missing.string()); };
  QString boxText;
  QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
  QTimer answer;
  // The message box is modal and blocks inside Click, so a timer polling every 20 ms records it
  // and closes it.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxText = box->text();
      boxIcon = box->icon();
      box->accept();
    }
  });
  answer.start(20);
  Click(Strip().WorksheetButton);
  // Waits at most 100 x 20 ms = 2 s for the box to be seen.
  for (int k = 0; k < 100 && boxText.isEmpty(); ++k) QTest::qWait(20);
  answer.stop();
  EXPECT_EQ(boxIcon, QMessageBox::Critical);
  EXPECT_TRUE(boxText.startsWith(QStringLiteral("Das Arbeitsblatt wurde nicht gespeichert.")))
      << boxText.toStdString();
  // The message must name the picture path that could not be written.
  EXPECT_TRUE(boxText.contains(QString::fromStdString((missing / "Aufgabe-54321.png").string()))) << boxText.toStdString();
  // A failed save leaves no file behind in the folder.
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(Text(Strip().TaskText), QStringLiteral("Das Arbeitsblatt wurde nicht gespeichert."));
}

}  // namespace
}  // namespace window_test
