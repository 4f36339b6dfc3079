// The fit meter: vorkan-chart's numbers for every model, a grade and a bar, and nothing stale
// with the model off.
#include "teacher/FitMeter.h"

#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "analysis/StrokeScorer.h"
#include "assets/Pictures.h"
#include "model/OrbitElements.h"
#include "teacher/FixedText.h"

namespace teacher {
namespace {

struct Scorers {
  chart::Picture picture = assets::ObservedOrbits();
  analysis::StrokeScorer blue = analysis::MakeScorer(picture, analysis::ObservedColour::Blue);
  analysis::StrokeScorer red = analysis::MakeScorer(picture, analysis::ObservedColour::Red);
};

// The function-local static builds the picture and both scorers on the first call and shares them
// with every later test.
const Scorers& Observed() {
  static const Scorers scorers;
  return scorers;
}

FitMeter BlueAndRed() {
  FitMeter meter;
  meter.Add("Vorkan A (blau)", Observed().blue);
  meter.Add("Vorkan B (rot)", Observed().red);
  return meter;
}

// vorkan-chart --score's own format, "%.2f px (%.4f\")", with the separator put in and the
// arcseconds' sign of the strip.
std::string AsTheCommandLinePrintsIt(const char* label, double pixels, char separator) {
  char text[96];
  // Dividing by 60 turns pixels into arcseconds: an RMS of 0.0234 px prints as 0.02 px and
  // (0.0004, since 0.0234 / 60 ≈ 0.00039.
  std::snprintf(text, sizeof text, "%s %.2f px (%.4f", label, pixels, pixels / 60);
  std::string s = text;
  // Every point is replaced, including any point in the label; the labels passed here have none.
  for (char& c : s)
    if (c == '.') c = separator;
  // Appends the double prime, U+2033, and the closing bracket, which the printf format leaves off.
  return s + "\u2033)";
}

void ExpectTheLibrarysNumbers(const MeterLine& line, const analysis::StrokeScorer& scorer,
                              const model::TOrbitElements& elements, char separator) {
  // The scores are compared exactly, so the meter must hand over the scorer's own Evaluate result
  // and not recompute it.
  const analysis::Score expected = scorer.Evaluate(elements);
  EXPECT_EQ(line.score.rms, expected.rms);
  EXPECT_EQ(line.score.max, expected.max);
  EXPECT_EQ(line.score.modelToStroke.rms, expected.modelToStroke.rms);
  EXPECT_EQ(line.score.strokeToModel.max, expected.strokeToModel.max);
  EXPECT_EQ(line.rmsText, AsTheCommandLinePrintsIt("RMS", expected.rms, separator));
  EXPECT_EQ(line.maxText, AsTheCommandLinePrintsIt("max", expected.max, separator));
}

TEST(FitMeter, ShowsTheDocumentedScoresOfTheTipFits) {
  // Values: vorkan-chart --score at the two fits the tip shows, as the README prints them.
  struct Case {
    const char* name;
    model::SliderPositions positions;
    std::size_t line;
    const char* rms;
    const char* max;
  };
  const Case cases[] = {
      {"blue fit against blue", {591, 248, 3292, 1363, 454}, 0, "RMS 0,02 px (0,0004\u2033)", "max 0,07 px (0,0012\u2033)"},
      {"red fit against red", {591, 502, 1492, 1363, 454}, 1, "RMS 0,02 px (0,0004\u2033)", "max 0,07 px (0,0012\u2033)"},
  };
  const FitMeter meter = BlueAndRed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const model::TOrbitElements elements = model::ElementsFromPositions(c.positions);
    // The second argument says that the model is on, and the third gives the separator.
    const MeterReading reading = meter.Read(elements, true, ',');
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_TRUE(reading.notice.empty());
    EXPECT_EQ(reading.lines[0].caption, "Vorkan A (blau)");
    EXPECT_EQ(reading.lines[1].caption, "Vorkan B (rot)");
    const MeterLine& fitted = reading.lines[c.line];
    EXPECT_EQ(fitted.rmsText, c.rms);
    EXPECT_EQ(fitted.maxText, c.max);
    EXPECT_EQ(fitted.grade, FitGrade::OnTheLine);
    EXPECT_EQ(fitted.gradeText, "liegt auf der Linie");
    // The other colour's ellipse is far from this fit.
    EXPECT_EQ(reading.lines[1 - c.line].grade, FitGrade::Far);
    // The bar is longer for the better fit.
    EXPECT_LT(reading.lines[1 - c.line].barFraction, fitted.barFraction);
    ExpectTheLibrarysNumbers(reading.lines[0], Observed().blue, elements, ',');
    ExpectTheLibrarysNumbers(reading.lines[1], Observed().red, elements, ',');
  }
}

TEST(FitMeter, GivesTheLibrarysNumbersForRandomPositions) {
  const FitMeter meter = BlueAndRed();
  // A fixed seed gives the same 40 positions on every run.
  std::mt19937 random(20260514);
  for (int n = 0; n < 40; ++n) {
    model::SliderPositions p;
    p.Eccentricity = std::uniform_int_distribution(0, 1000)(random);
    p.SemiMajorAxis = std::uniform_int_distribution(10, 550)(random);
    p.PeriastronAngle = std::uniform_int_distribution(0, 3600)(random);
    p.Inclination = std::uniform_int_distribution(0, 1800)(random);
    p.NodeAngle = std::uniform_int_distribution(-900, 900)(random);
    // Alternates the separator, so both the point and the comma are checked.
    const char separator = n % 2 ? ',' : '.';
    SCOPED_TRACE(testing::Message() << p.Eccentricity << "," << p.SemiMajorAxis << "," << p.PeriastronAngle << ","
                                    << p.Inclination << "," << p.NodeAngle);
    const model::TOrbitElements elements = model::ElementsFromPositions(p);
    const MeterReading reading = meter.Read(elements, true, separator);
    ASSERT_EQ(reading.lines.size(), 2u);
    ExpectTheLibrarysNumbers(reading.lines[0], Observed().blue, elements, separator);
    ExpectTheLibrarysNumbers(reading.lines[1], Observed().red, elements, separator);
  }
}

TEST(FitMeter, SaysTheModelIsOffInsteadOfShowingNumbers) {
  const MeterReading reading = BlueAndRed().Read(model::ElementsFromPositions({591, 248, 3292, 1363, 454}), false, ',');
  EXPECT_FALSE(reading.modelOn);
  EXPECT_TRUE(reading.lines.empty());
  EXPECT_EQ(reading.notice, "Modell ausgeschaltet: keine Passung zu messen.");
}

TEST(MeterLineFor, GradesAndFillsTheBarByTheRms) {
  struct Case {
    double rms;
    FitGrade grade;
    const char* words;
    chart::TColor colour;
  };
  // The RMS thresholds lie at 0.5 and 3.0, with each boundary value falling in the worse grade.
  const Case cases[] = {
      {0.0, FitGrade::OnTheLine, "liegt auf der Linie", chart::RGB(60, 200, 60)},
      {0.499, FitGrade::OnTheLine, "liegt auf der Linie", chart::RGB(60, 200, 60)},
      {0.5, FitGrade::Close, "nah dran", chart::RGB(240, 190, 40)},
      {2.99, FitGrade::Close, "nah dran", chart::RGB(240, 190, 40)},
      {3.0, FitGrade::Far, "noch weit weg", chart::RGB(240, 100, 80)},
      {250.0, FitGrade::Far, "noch weit weg", chart::RGB(240, 100, 80)},
  };
  // Starts above any fraction, so the first comparison passes; after that, the bar must shrink
  // strictly as the RMS grows.
  double lastFraction = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rms);
    analysis::Score score;
    score.rms = c.rms;
    score.max = 2 * c.rms;
    const MeterLine line = MeterLineFor("x", score, ',');
    EXPECT_EQ(line.grade, c.grade);
    EXPECT_EQ(line.gradeText, c.words);
    EXPECT_EQ(line.barColour, c.colour);
    EXPECT_GT(line.barFraction, 0);
    EXPECT_LE(line.barFraction, 1);
    EXPECT_LT(line.barFraction, lastFraction);
    lastFraction = line.barFraction;
  }
  // A default score, with an RMS of 0, fills the bar, and an RMS of 5 fills it halfway.
  EXPECT_EQ(MeterLineFor("x", {}, ',').barFraction, 1.0);
  analysis::Score five;
  five.rms = 5;
  EXPECT_DOUBLE_EQ(MeterLineFor("x", five, ',').barFraction, 0.5);
  analysis::Score lost;
  lost.rms = lost.max = std::numeric_limits<double>::infinity();
  // An infinite RMS empties the bar completely, which is not the same as its lower bound above 0.
  EXPECT_EQ(MeterLineFor("x", lost, ',').barFraction, 0.0);
}

TEST(FixedText, RoundsAsPrintfDoesAndTakesTheSeparator) {
  struct Case {
    double value;
    int decimals;
    char separator;
    const char* text;
  };
  // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit, as does
  // -1.5; the byte 0xB7 as separator must come out as the UTF-8 middle dot.
  const Case cases[] = {
      {0.0234, 2, ',', "0,02"},     {0.0004, 4, ',', "0,0004"}, {35.6249, 1, '.', "35.6"},
      {0.125, 2, ',', "0,12"},      {0.375, 2, ',', "0,38"},    {-1.5, 0, ',', "-2"},
      {1234.5678, 3, '\'', "1234'568"}, {0, 2, ',', "0,00"}, {2.5, 1, '\xB7', "2\u00B75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FixedText(c.value, c.decimals, c.separator), c.text);
  }
}

}  // namespace
}  // namespace teacher
