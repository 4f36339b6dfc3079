// vorkan-chart's command line: what it accepts, and one clear line for everything it refuses.
#include "ChartOptions.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(ParseChartOptions, TakesTheDocumentedOptions) {
  const ChartOptions defaults = ParseChartOptions({"--json"});
  EXPECT_TRUE(defaults.json);
  EXPECT_EQ(defaults.positions, model::kDesignPositions);
  EXPECT_EQ(defaults.decimalSeparator, ',');
  EXPECT_TRUE(defaults.model);
  EXPECT_FALSE(defaults.overlay);

  const ChartOptions given = ParseChartOptions({"--positions", "1000,10,3600,0,-900", "--decimal-separator", ".",
                                                "--png", "out.png", "--model", "off", "--overlay", "on"});
  EXPECT_EQ(given.positions, (model::SliderPositions{1000, 10, 3600, 0, -900}));
  EXPECT_EQ(given.decimalSeparator, '.');
  EXPECT_EQ(given.pngPath, "out.png");
  EXPECT_FALSE(given.model);
  EXPECT_TRUE(given.overlay);
  EXPECT_TRUE(ParseChartOptions({"--help"}).help);
  EXPECT_FALSE(defaults.positionsGiven);
  EXPECT_TRUE(given.positionsGiven);
  EXPECT_FALSE(defaults.score);
  EXPECT_FALSE(defaults.fit);
}

TEST(ParseChartOptions, TakesScoreAndFitAsActionsOfTheirOwn) {
  const ChartOptions score = ParseChartOptions({"--score", "blue", "--positions", "591,248,3292,1363,454"});
  EXPECT_EQ(score.score, ObservedColour::Blue);
  EXPECT_FALSE(score.fit);
  EXPECT_FALSE(score.json);
  EXPECT_EQ(score.positions, (model::SliderPositions{591, 248, 3292, 1363, 454}));

  const ChartOptions fit = ParseChartOptions({"--fit", "red"});
  EXPECT_EQ(fit.fit, ObservedColour::Red);
  EXPECT_FALSE(fit.positionsGiven);  // the fit then starts from its own search

  const ChartOptions both = ParseChartOptions({"--fit", "blue", "--score", "red", "--json"});
  EXPECT_EQ(both.fit, ObservedColour::Blue);
  EXPECT_EQ(both.score, ObservedColour::Red);
}

struct RefusedCase {
  std::vector<std::string> arguments;
  const char* message;
};

TEST(ParseChartOptions, RefusesBadInputWithOneClearLine) {
  const RefusedCase cases[] = {
      {{}, "nothing to do: give --json, --png FILE, --score COLOUR, --fit COLOUR or --help"},
      {{"--positions", "591,248,3292,1363,454"},
       "nothing to do: give --json, --png FILE, --score COLOUR, --fit COLOUR or --help"},
      {{"--score", "green"}, "--score takes 'blue' or 'red', not 'green'"},
      {{"--score", "Blue"}, "--score takes 'blue' or 'red', not 'Blue'"},
      {{"--fit", ""}, "--fit takes 'blue' or 'red', not ''"},
      {{"--fit"}, "--fit needs a value (see --help)"},
      {{"--score", "blue", "--score", "red"}, "--score is given more than once"},
      {{"--fit", "red", "--positions", "591,502,1492,1363,901"}, "the node angle position 901 is outside -900 .. 900"},
      {{"--json", "--positions"}, "--positions needs a value (see --help)"},
      {{"--json", "--positions", "591,270,0,550"},
       "--positions takes five numbers E,A,W,I,N separated by commas, got 4: '591,270,0,550'"},
      {{"--json", "--positions", "591,270,0,550,0,1"},
       "--positions takes five numbers E,A,W,I,N separated by commas, got 6: '591,270,0,550,0,1'"},
      {{"--json", "--positions", "591,x,0,550,0"}, "the semi-major axis position is not a whole number: 'x'"},
      {{"--json", "--positions", "591,,0,550,0"}, "the semi-major axis position is not a whole number: ''"},
      {{"--json", "--positions", "5.5,270,0,550,0"}, "the eccentricity position is not a whole number: '5.5'"},
      {{"--json", "--positions", "1001,270,0,550,0"}, "the eccentricity position 1001 is outside 0 .. 1000"},
      {{"--json", "--positions", "591,9,0,550,0"}, "the semi-major axis position 9 is outside 10 .. 550"},
      {{"--json", "--positions", "591,270,0,550,-901"}, "the node angle position -901 is outside -900 .. 900"},
      {{"--json", "--positions", "591,270,99999999999,550,0"},
       "the periastron angle position is out of range: '99999999999'"},
      {{"--json", "--decimal-separator", ",,"},
       "--decimal-separator takes one visible ASCII character that is not a digit, not ',,'"},
      {{"--json", "--decimal-separator", "5"},
       "--decimal-separator takes one visible ASCII character that is not a digit, not '5'"},
      {{"--json", "--model", "yes"}, "--model takes 'on' or 'off', not 'yes'"},
      {{"--json", "--overlay", ""}, "--overlay takes 'on' or 'off', not ''"},
      {{"--json", "--json"}, "--json is given more than once"},
      {{"--json", "--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
      {{"--json", "stray"}, "unexpected argument 'stray' (see --help)"},
      {{"--png", ""}, "--png needs a file name"},
  };
  for (const auto& c : cases) {
    try {
      ParseChartOptions(c.arguments);
      ADD_FAILURE() << "accepted: " << testing::PrintToString(c.arguments);
    } catch (const UsageError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tools
