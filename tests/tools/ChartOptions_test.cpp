// vorkan-chart's command line: what it accepts, and one clear line for everything it refuses.
#include "ChartOptions.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

using analysis::ObservedColour;

// Each option keeps its default unless given; "--json" alone is enough to be accepted because it
// is an action.
TEST(ParseChartOptions, TakesTheDocumentedOptions) {
  const ChartOptions defaults = ParseChartOptions({"--json"});
  EXPECT_TRUE(defaults.json);
  // The design positions; the cases further down show them as 591,270,0,550,0 when only one value
  // is changed over them.
  EXPECT_EQ(defaults.positions, model::kDesignPositions);
  EXPECT_EQ(defaults.decimalSeparator, ',');
  EXPECT_TRUE(defaults.model);
  EXPECT_FALSE(defaults.overlay);

  // Every option given once with its value; options may come in any order, and "--png out.png"
  // stores the path exactly as written.
  const ChartOptions given = ParseChartOptions({"--positions", "1000,10,3600,0,-900", "--decimal-separator", ".",
                                                "--png", "out.png", "--model", "off", "--overlay", "on"});
  // Positions are slider steps in the order E,A,W,I,N; 1000,10,3600,0,-900 are each slider's
  // limits by the ranges the refusals below name: eccentricity 0 .. 1000, semi-major axis 10 ..
  // 550, node angle -900 .. 900.
  EXPECT_EQ(given.positions, (model::SliderPositions{1000, 10, 3600, 0, -900}));
  EXPECT_EQ(given.decimalSeparator, '.');
  EXPECT_EQ(given.pngPath, "out.png");
  EXPECT_FALSE(given.model);
  EXPECT_TRUE(given.overlay);
  // "--help" is accepted alone, without any action.
  EXPECT_TRUE(ParseChartOptions({"--help"}).help);
  // positionsGiven records whether --positions was given, so a fit can tell given positions from
  // the defaults.
  EXPECT_FALSE(defaults.positionsGiven);
  EXPECT_TRUE(given.positionsGiven);
  EXPECT_FALSE(defaults.score);
  EXPECT_FALSE(defaults.fit);
}

// --score and --fit each take a colour and count as actions, so neither needs --json; positions
// given with them are kept.
TEST(ParseChartOptions, TakesScoreAndFitAsActionsOfTheirOwn) {
  const ChartOptions score = ParseChartOptions({"--score", "blue", "--positions", "591,248,3292,1363,454"});
  EXPECT_EQ(score.score, ObservedColour::Blue);
  EXPECT_FALSE(score.fit);
  EXPECT_FALSE(score.json);
  EXPECT_EQ(score.positions, (model::SliderPositions{591, 248, 3292, 1363, 454}));

  const ChartOptions fit = ParseChartOptions({"--fit", "red"});
  EXPECT_EQ(fit.fit, ObservedColour::Red);
  // Without --positions or an edit-box value, positionsGiven stays false.
  EXPECT_FALSE(fit.positionsGiven);  // the fit then starts from its own search

  // Both actions may be combined, and with --json too.
  const ChartOptions both = ParseChartOptions({"--fit", "blue", "--score", "red", "--json"});
  EXPECT_EQ(both.fit, ObservedColour::Blue);
  EXPECT_EQ(both.score, ObservedColour::Red);
}


// One refused argument list and the exact text its UsageError must carry.
struct RefusedCase {
  std::vector<std::string> arguments;
  std::string message;
};

// Shared message prefixes; each case appends the refused value, quoted and escaped.
const std::string kSeparatorRule =
    "--decimal-separator takes one visible punctuation character other than a sign, a quote or a backslash, not ";
// "--png -" puts the PNG on standard output, so it refuses every other option that also prints
// there.
const std::string kStandardOutputShared =
    "--png - writes the PNG to standard output, which --json, --score and --fit would share";
const std::string kNotADecimal = "--inclination takes a decimal number with a point or a comma, not ";

// Each case must throw UsageError with exactly its message; any other exception escapes the loop
// and fails the test.
TEST(ParseChartOptions, RefusesBadInputWithOneClearLine) {
  // Positions alone are no action, so they still get "nothing to do"; a range check applies with
  // --fit as with --json. Edit-box values that fall between slider steps name the neighbouring
  // steps, but only those within range: 0,095 offers just 0,1 because 0,09 lies below 0,1. Too
  // large a decimal is reported as out of range, while too large a whole position is reported as
  // out of range without its limits.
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
      {{"--json", "--model", "yes"}, "--model takes 'on' or 'off', not 'yes'"},
      {{"--json", "--overlay", ""}, "--overlay takes 'on' or 'off', not ''"},
      {{"--json", "--json"}, "--json is given more than once"},
      {{"--json", "--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
      {{"--json", "stray"}, "unexpected argument 'stray' (see --help)"},
      {{"--png", ""}, "--png needs a file name"},

      // A number is an optional single '-' followed by digits.
      {{"--json", "--positions", "+-454,270,0,550,0"}, "the eccentricity position is not a whole number: '+-454'"},
      {{"--json", "--positions", "+591,270,0,550,0"}, "the eccentricity position is not a whole number: '+591'"},
      {{"--json", "--positions", "591,270,0,550,--5"}, "the node angle position is not a whole number: '--5'"},
      {{"--json", "--positions", "591,270,0,550,-"}, "the node angle position is not a whole number: '-'"},
      {{"--json", "--positions", "591, 270,0,550,0"}, "the semi-major axis position is not a whole number: ' 270'"},
      {{"--json", "--positions", "591,270 ,0,550,0"}, "the semi-major axis position is not a whole number: '270 '"},
      {{"--json", "--positions", "591,2-70,0,550,0"}, "the semi-major axis position is not a whole number: '2-70'"},
      {{"--json", "--positions", "591,270,0,550,0x1"}, "the node angle position is not a whole number: '0x1'"},

      // Only punctuation that cannot belong to a number or to a quoted text separates decimals.
      {{"--json", "--decimal-separator", ",,"}, kSeparatorRule + "',,'"},
      {{"--json", "--decimal-separator", "5"}, kSeparatorRule + "'5'"},
      {{"--json", "--decimal-separator", "-"}, kSeparatorRule + "'-'"},
      {{"--json", "--decimal-separator", "+"}, kSeparatorRule + "'+'"},
      {{"--json", "--decimal-separator", "e"}, kSeparatorRule + "'e'"},
      {{"--json", "--decimal-separator", "E"}, kSeparatorRule + "'E'"},
      {{"--json", "--decimal-separator", "x"}, kSeparatorRule + "'x'"},
      {{"--json", "--decimal-separator", "\""}, kSeparatorRule + "'\"'"},
      {{"--json", "--decimal-separator", "'"}, kSeparatorRule + "'''"},
      {{"--json", "--decimal-separator", "`"}, kSeparatorRule + "'`'"},
      {{"--json", "--decimal-separator", "\\"}, kSeparatorRule + R"('\\')"},
      {{"--json", "--decimal-separator", " "}, kSeparatorRule + "' '"},
      {{"--json", "--decimal-separator", "\t"}, kSeparatorRule + R"('\t')"},
      {{"--json", "--decimal-separator", "\xC2\xB7"}, kSeparatorRule + R"('\xc2\xb7')"},
      {{"--json", "--decimal-separator", ""}, kSeparatorRule + "''"},

      // Input is quoted escaped, on one line, and cut to about 40 characters.
      {{"--json", "--positions", "59\n1\x1b[31m,270,0,550,0"},
       R"(the eccentricity position is not a whole number: '59\n1\x1b[31m')"},
      {{"--json", "--model", "on\r\noff"}, R"(--model takes 'on' or 'off', not 'on\r\noff')"},
      {{"--json", "--frobnicate-the-orbit-with-a-very-long-option-name"},
       "unknown option '--frobnicate-the-orbit-with-a-very-long-...' (see --help)"},
      {{"--json", std::string(100, 'x')}, "unexpected argument '" + std::string(40, 'x') + "...' (see --help)"},
      {{"--json", "--score", std::string(39, 'b') + "\n"},  // an escape is never split
       "--score takes 'blue' or 'red', not '" + std::string(39, 'b') + "...'"},
      {{"--json", "--score", std::string(38, 'b') + "\\"},
       "--score takes 'blue' or 'red', not '" + std::string(38, 'b') + R"(\\')"},

      // The values the edit boxes show: on a step of the slider and within its range.
      {{"--json", "--eccentricity", "0,5915"}, "--eccentricity '0,5915' is not a step of the slider: take 0,591 or 0,592"},
      {{"--json", "--eccentricity", "0.5915"}, "--eccentricity '0.5915' is not a step of the slider: take 0.591 or 0.592"},
      {{"--json", "--semi-major-axis", "2,485"}, "--semi-major-axis '2,485' is not a step of the slider: take 2,48 or 2,49"},
      {{"--json", "--semi-major-axis", "0,095"}, "--semi-major-axis '0,095' is not a step of the slider: take 0,1"},
      {{"--json", "--node-angle", "-90,05"}, "--node-angle '-90,05' is not a step of the slider: take -90"},
      {{"--json", "--node-angle", "-0,05"}, "--node-angle '-0,05' is not a step of the slider: take -0,1 or 0"},
      {{"--json", "--periastron-angle", "329,25"},
       "--periastron-angle '329,25' is not a step of the slider: take 329,2 or 329,3"},
      {{"--json", "--eccentricity", "1,2"}, "--eccentricity '1,2' is outside 0 .. 1"},
      {{"--json", "--eccentricity", "-0,001"}, "--eccentricity '-0,001' is outside 0 .. 1"},
      {{"--json", "--eccentricity", "2"}, "--eccentricity '2' is outside 0 .. 1"},
      {{"--json", "--decimal-separator", ".", "--semi-major-axis", "6"}, "--semi-major-axis '6' is outside 0.1 .. 5.5"},
      {{"--json", "--semi-major-axis", "0,09"}, "--semi-major-axis '0,09' is outside 0,1 .. 5,5"},
      {{"--json", "--periastron-angle", "360.1"}, "--periastron-angle '360.1' is outside 0 .. 360"},
      {{"--json", "--inclination", "180,1"}, "--inclination '180,1' is outside 0 .. 180"},
      {{"--json", "--node-angle", "-90,1"}, "--node-angle '-90,1' is outside -90 .. 90"},
      {{"--json", "--node-angle", "99999999999999999999999"},
       "--node-angle '99999999999999999999999' is outside -90 .. 90"},
      {{"--json", "--inclination", "1e3"}, kNotADecimal + "'1e3'"},
      {{"--json", "--inclination", "+45"}, kNotADecimal + "'+45'"},
      {{"--json", "--inclination", "--45"}, kNotADecimal + "'--45'"},
      {{"--json", "--inclination", "45,"}, kNotADecimal + "'45,'"},
      {{"--json", "--inclination", ",5"}, kNotADecimal + "',5'"},
      {{"--json", "--inclination", "4 5"}, kNotADecimal + "'4 5'"},
      {{"--json", "--inclination", "45;5"}, kNotADecimal + "'45;5'"},
      {{"--json", "--inclination", "4,5,1"}, kNotADecimal + "'4,5,1'"},
      {{"--json", "--inclination", ""}, kNotADecimal + "''"},
      {{"--json", "--inclination", "136,3", "--inclination", "136,3"}, "--inclination is given more than once"},
      {{"--json", "--node-angle"}, "--node-angle needs a value (see --help)"},

      // --viewport chooses the PNG's region; a PNG on standard output has it to itself.
      {{"--json", "--viewport"}, "--viewport chooses the region of the PNG: give it with --png FILE"},
      {{"--png", "-", "--json"}, kStandardOutputShared},
      {{"--png", "-", "--score", "red"}, kStandardOutputShared},
      {{"--fit", "blue", "--png", "-"}, kStandardOutputShared},
  };
  // Runs every case through the same parser and checks the exact message.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    try {
      ParseChartOptions(c.arguments);
      // Reached only when the parser returned instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), c.message);
      // Every byte must be printable ASCII, 0x20 to 0x7E, so control characters and UTF-8 bytes
      // from the input can only appear escaped, as the \n, \x1b and \xc2\xb7 cases show.
      for (const char byte : std::string(error.what()))
        EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "a raw byte " << int(static_cast<unsigned char>(byte));
    }
  }
}

// Each of these is one visible character that is no digit, sign, exponent or hex letter and no
// quote or backslash, so each is taken and stored as that single character.
TEST(ParseChartOptions, TakesSeparatorsThatCannotBelongToANumber) {
  for (const char* separator : {",", ".", ";", "_", "/", ":", "~"}) {
    SCOPED_TRACE(separator);
    EXPECT_EQ(ParseChartOptions({"--json", "--decimal-separator", separator}).decimalSeparator, separator[0]);
  }
}

// A trace name, the arguments without an action, and the slider steps they must give.
struct ShownValuesCase {
  const char* name;
  std::vector<std::string> arguments;
  model::SliderPositions positions;
};

// The tip fit as the pupil's edit boxes show it: 0,591 / 2,48 / 329,2 / 136,3 / 45,4.
TEST(ParseChartOptions, TakesTheValuesTheEditBoxesShow) {
  // Each value becomes steps by its slider's scale: eccentricity ×1000 (0,591 → 591), semi-major
  // axis ×100 (2,48 → 248), angles ×10 (329,2 → 3292). Edit-box values override --positions
  // whether given before or after it (--node-angle -90 gives -900), and unnamed sliders keep
  // --positions or the defaults.
  const ShownValuesCase cases[] = {
      {"comma",
       {"--eccentricity", "0,591", "--semi-major-axis", "2,48", "--periastron-angle", "329,2", "--inclination",
        "136,3", "--node-angle", "45,4"},
       {591, 248, 3292, 1363, 454}},
      {"point, in the window's order",
       {"--node-angle", "45.4", "--inclination", "136.3", "--periastron-angle", "329.2", "--semi-major-axis", "2.48",
        "--eccentricity", "0.591"},
       {591, 248, 3292, 1363, 454}},
      {"over the default", {"--semi-major-axis", "2,48"}, {591, 248, 0, 550, 0}},
      {"over --positions given after", {"--node-angle", "-90", "--positions", "591,270,0,550,0"}, {591, 270, 0, 550, -900}},
      {"over --positions given before",
       {"--positions", "1000,10,3600,0,-900", "--eccentricity", "0", "--inclination", "180"},
       {0, 10, 3600, 1800, -900}},
      {"range ends", {"--eccentricity", "1", "--semi-major-axis", "5,5", "--node-angle", "90"}, {1000, 550, 0, 550, 900}},
      {"smallest semi-major axis, whole circle", {"--semi-major-axis", "0,1", "--periastron-angle", "360"},
       {591, 10, 3600, 550, 0}},
      {"trailing zeros on a step", {"--eccentricity", "0,5910", "--inclination", "136,30"}, {591, 270, 0, 1363, 0}},
      {"leading zeros and minus zero", {"--eccentricity", "00,591", "--node-angle", "-0"}, {591, 270, 0, 550, 0}},
      {"negative tenths", {"--node-angle", "-0,1"}, {591, 270, 0, 550, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // --json is appended so that every case has an action; the cases list only the position
    // values.
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--json");
    const ChartOptions options = ParseChartOptions(arguments);
    EXPECT_EQ(model::AsArray(options.positions), model::AsArray(c.positions));
    // Edit-box values count as given positions, as --positions does.
    EXPECT_TRUE(options.positionsGiven);  // --fit starts there
  }
}

// --viewport needs --png and defaults to off.
TEST(ParseChartOptions, TakesTheViewportAndStandardOutputForThePng) {
  const ChartOptions viewport = ParseChartOptions({"--png", "sheet.png", "--viewport"});
  EXPECT_TRUE(viewport.viewport);
  EXPECT_FALSE(ParseChartOptions({"--png", "sheet.png"}).viewport);
  // With "--png -", --viewport and --overlay are still allowed, since they print nothing to
  // standard output themselves.
  const ChartOptions standardOutput = ParseChartOptions({"--png", "-", "--viewport", "--overlay", "on"});
  // kStandardOutputName is what "-" is stored as; the task case below expects "-" itself.
  EXPECT_EQ(standardOutput.pngPath, kStandardOutputName);
  EXPECT_TRUE(standardOutput.viewport);
}

// --task is an action alone, like --json, and leaves positionsGiven false.
TEST(ParseChartOptions, TakesATaskAsAnActionOfItsOwn) {
  const ChartOptions alone = ParseChartOptions({"--task", "12345"});
  EXPECT_EQ(alone.task, 12345);
  EXPECT_FALSE(alone.positionsGiven);
  // A task goes together with a PNG on standard output and a decimal separator, unlike --json,
  // --score and --fit.
  const ChartOptions sheet = ParseChartOptions({"--task", "99999", "--png", "-", "--decimal-separator", "."});
  EXPECT_EQ(sheet.task, 99999);
  EXPECT_EQ(sheet.pngPath, "-");
  EXPECT_EQ(sheet.decimalSeparator, '.');
  EXPECT_TRUE(ParseChartOptions({"--task", "10000", "--json"}).json);
  // Without --task, task tests false.
  EXPECT_FALSE(ParseChartOptions({"--json"}).task);
}

}  // namespace
}  // namespace tools
