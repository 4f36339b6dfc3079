// The strip's logic: the meter against the Vorkan ellipses or a task's target, the fits the
// solution buttons move to, tasks from the field or at random, and which buttons take input.
#include "teacher/TeacherStrip.h"

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "assets/Pictures.h"
#include "model/OrbitElements.h"

namespace teacher {
namespace {

// Tests TeacherStrip through one shared strip, which is built from the observed-orbits picture,
// the caption font and fits computed from that picture. Without a task, the meter scores against
// the blue and red Vorkan strokes and the two fit buttons take input. StartTask,
// StartTaskFromField and NewTask switch the strip to a single green target line, the task's target
// picture and the task's three buttons, and EndTask switches it back. Because every test shares
// the strip, the fixture ends any task after each test.
const chart::Picture& Observed() {
  static const chart::Picture picture = assets::ObservedOrbits();
  return picture;
}

const chart::Picture& Font() {
  static const chart::Picture font = assets::CaptionFont();
  return font;
}

// One strip for the whole program: its fits take a second or two each, made once.
TeacherStrip& Strip() {
  // fits is a static constructed before the strip, so it exists for as long as the strip does.
  static analysis::ObservedFits fits(Observed());
  static TeacherStrip strip(fits, Observed(), Font());
  return strip;
}

class TeacherStripTest : public testing::Test {
 protected:
  // Runs after each test, so the next test starts without a task whatever the last one left.
  ~TeacherStripTest() override { Strip().EndTask(); }
};

TEST_F(TeacherStripTest, MovesToTheFitsTheTipShows) {
  // Values: the tip's fits, as vorkan-chart --fit prints them.
  EXPECT_EQ(Strip().FitPositions(analysis::ObservedColour::Blue), (model::SliderPositions{591, 248, 3292, 1363, 454}));
  EXPECT_EQ(Strip().FitPositions(analysis::ObservedColour::Red), (model::SliderPositions{591, 502, 1492, 1363, 454}));
}

TEST_F(TeacherStripTest, ScoresAgainstBothVorkanEllipsesWithoutATask) {
  const MeterReading reading =
      Strip().Meter(model::ElementsFromPositions({591, 502, 1492, 1363, 454}), true, ',');
  ASSERT_EQ(reading.lines.size(), 2u);
  EXPECT_EQ(reading.lines[0].caption, "Vorkan A (blau)");
  EXPECT_EQ(reading.lines[1].caption, "Vorkan B (rot)");
  EXPECT_EQ(reading.lines[1].grade, FitGrade::OnTheLine);
  EXPECT_EQ(reading.lines[0].grade, FitGrade::Far);
  // With the model off, the meter gives no lines, whatever the elements are.
  EXPECT_TRUE(Strip().Meter(model::ElementsFromPositions({}), false, ',').lines.empty());
}

TEST_F(TeacherStripTest, ATasksOwnSolutionScoresOnTheLine) {
  // Task numbers from both ends of the five-digit range and from between.
  for (const int number : {10000, 12345, 31415, 77777, 99999}) {
    SCOPED_TRACE(number);
    Strip().StartTask(number);
    ASSERT_TRUE(Strip().TaskActive());
    EXPECT_EQ(Strip().TaskNumber(), number);
    EXPECT_EQ(Strip().TaskSolution(), analysis::TaskPositions(number));
    const MeterReading reading = Strip().Meter(model::ElementsFromPositions(Strip().TaskSolution()), true, ',');
    ASSERT_EQ(reading.lines.size(), 1u);
    EXPECT_EQ(reading.lines[0].caption, "Aufgabe " + std::to_string(number) + " (gr\u00FCn)");
    EXPECT_LT(reading.lines[0].score.rms, 0.5);
    EXPECT_EQ(reading.lines[0].grade, FitGrade::OnTheLine);
    // The design positions are no answer to any of them.
    const MeterReading away = Strip().Meter(model::ElementsFromPositions(model::kDesignPositions), true, ',');
    EXPECT_GT(away.lines[0].score.rms, 3.0);
  }
}

TEST_F(TeacherStripTest, ATaskLaysItsTargetInPlaceOfTheVorkanPicture) {
  Strip().StartTask(12345);
  const chart::Picture expected = analysis::TargetPicture(analysis::TaskPositions(12345), Observed());
  // The target picture must match, pixel for pixel, the one that analysis::TargetPicture draws for
  // the task's solution.
  EXPECT_EQ(Strip().TargetPicture().Width, 800);
  EXPECT_EQ(Strip().TargetPicture().Height, 570);
  EXPECT_EQ(Strip().TargetPicture().Pixels, expected.Pixels);
  EXPECT_EQ(Strip().TaskText(), "Aufgabe 12345: die gr\u00FCne Bahn ist das Ziel.");
}

TEST_F(TeacherStripTest, StartsATaskFromTheFieldOnlyForFiveDigits) {
  struct Case {
    const char* text;
    std::optional<int> task;
  };
  // Surrounding whitespace is accepted. A leading zero, an inner space, a sign, other characters
  // and non-ASCII digits such as superscripts are all refused.
  const Case cases[] = {
      {"12345", 12345}, {"  54321\t", 54321}, {"10000", 10000}, {"99999", 99999}, {"", std::nullopt},
      {"1234", std::nullopt}, {"123456", std::nullopt}, {"09999", std::nullopt}, {"12 345", std::nullopt},
      {"-1234", std::nullopt}, {"1234a", std::nullopt}, {"\u00B2\u00B3456", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Sets a known task first, so the test can see that a refused entry leaves it in place.
    Strip().StartTask(11111);
    const std::optional<std::string> refused = Strip().StartTaskFromField(c.text);
    if (c.task) {
      EXPECT_FALSE(refused);
      EXPECT_EQ(Strip().TaskNumber(), *c.task);
    } else {
      ASSERT_TRUE(refused);
      EXPECT_EQ(*refused, "Aufgabennummern haben f\u00FCnf Ziffern: 10000 bis 99999.");
      EXPECT_EQ(Strip().TaskNumber(), 11111);  // the task that was set stays
    }
  }
}

TEST_F(TeacherStripTest, ANewTaskComesFromTheWordTheSameEachTime) {
  // NewTask derives the task number from the 32-bit word through TaskNumberFromWord, so the same
  // word always gives the same task.
  const int first = Strip().NewTask(0xDEADBEEFu);
  EXPECT_TRUE(analysis::IsTaskNumber(first));
  EXPECT_EQ(first, analysis::TaskNumberFromWord(0xDEADBEEFu));
  const auto positions = Strip().TaskSolution();
  Strip().EndTask();
  EXPECT_EQ(Strip().NewTask(0xDEADBEEFu), first);
  EXPECT_EQ(Strip().TaskSolution(), positions);
}

TEST_F(TeacherStripTest, OffersTheFitsWithoutATaskAndTheTasksButtonsWithOne) {
  EXPECT_FALSE(Strip().TaskActive());
  // Without a task, only the first two buttons take input; with one, only the last three do.
  EXPECT_EQ(Strip().Buttons(), (StripButtons{true, true, false, false, false}));
  // A task's solution and worksheet exist only while a task is active, and asking for them without
  // one throws logic_error.
  EXPECT_THROW(Strip().TaskSolution(), std::logic_error);
  EXPECT_THROW(Strip().SaveWorksheet("/tmp", ','), std::logic_error);
  EXPECT_EQ(Strip().TaskText(), "");
  Strip().StartTask(12345);
  EXPECT_EQ(Strip().Buttons(), (StripButtons{false, false, true, true, true}));
  Strip().EndTask();
  EXPECT_FALSE(Strip().TaskActive());
  EXPECT_EQ(Strip().Buttons(), (StripButtons{true, true, false, false, false}));
  // Back to the Vorkan ellipses.
  EXPECT_EQ(Strip().Meter(model::ElementsFromPositions({}), true, ',').lines.size(), 2u);
}

TEST_F(TeacherStripTest, RefusesANumberOutsideTheTasks) {
  // The two numbers just outside the five-digit range throw, and neither leaves a task active.
  EXPECT_THROW(Strip().StartTask(9999), std::out_of_range);
  EXPECT_THROW(Strip().StartTask(100000), std::out_of_range);
  EXPECT_FALSE(Strip().TaskActive());
}

TEST_F(TeacherStripTest, SavesTheActiveTasksWorksheet) {
  Strip().StartTask(24680);
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must live in a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "strip-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(pattern.data());
  const SavedWorksheet saved = Strip().SaveWorksheet(folder.string(), '.');
  EXPECT_TRUE(std::filesystem::is_regular_file(saved.picturePath));
  // The answer key is named after the task number.
  EXPECT_EQ(std::filesystem::path(saved.answerKeyPath).filename(), "Aufgabe-24680-Loesung.txt");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace teacher
