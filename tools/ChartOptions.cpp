// Command-line options of vorkan-chart.
#include "ChartOptions.h"

#include <charconv>
#include <set>
#include <string_view>

#include "ShownValues.h"
#include "analysis/Task.h"
#include "files/MessageText.h"

namespace tools {

// Raw string printed for --help; its line breaks print as written, and the combinations it refuses
// (--png - with --json, --score or --fit; --task with positions, values, --score, --fit,
// --viewport, --model or --overlay) are the ones checked at the end of ParseChartOptions.
const char* const kChartUsage =
    R"(Usage: vorkan-chart [--json] [--png FILE|-] [--score COLOUR] [--fit COLOUR] [options]
       vorkan-chart --task N [--json] [--png FILE|-] [--decimal-separator C]

Looks inside the Vorkan-Ellipse orbit model without the window, using the same code.

Actions (at least one):
  --json                 Print one JSON object: positions, elements (the six stored
                         doubles), texts (the five edit-box texts), origin [X0, Y0],
                         start, apastron, periastron, centre ([x, y] chart pixels),
                         derived (see below), samples (every sample pixel of the model
                         ellipse, in order) and frame (the orbital-plane frame: skew k,
                         rows y1 and y2, the four corners and the two ends of the line
                         of nodes, after turning and rounding); with --score or --fit
                         also score and fit.
  --png FILE             Write the 1040 x 1040 chart bitmap, exactly as a refresh of
                         the window leaves it for these controls, as an RGB PNG. FILE
                         is replaced only by a complete new file; an existing FILE must
                         be a regular file or a symbolic link to one (the file it
                         points to is replaced, the link stays). FILE - writes the PNG
                         to standard output, which then takes nothing else (no --json,
                         --score or --fit).
  --score blue|red       How well the model ellipse for the positions covers the blue
                         (Vorkan A) or red (Vorkan B) ellipse of the observed-orbits
                         picture: root-mean-square and largest distance, in pixels and
                         arcseconds (60 pixels each), between the model curve and the
                         picture's stroke, measured both ways (model to stroke over
                         the model's length, stroke to model over the stroke's pixels)
                         so that a model covering only part of the ellipse scores badly.
                         The stroke is read from the picture's pure red or blue tones,
                         each pixel weighted by its strength; near the two crossings,
                         where one colour hides the other, the model is not measured.
  --fit blue|red         Find the whole slider positions, within the sliders' ranges,
                         whose model ellipse has the smallest RMS score against that
                         ellipse, and print them with the values the edit boxes would
                         show and the score. The search starts from the conic fitted to
                         the stroke and from a coarse grid over the whole range, and
                         from --positions when given; it is deterministic. Positions
                         that the picture cannot tell apart (the same curve run through
                         the other way: periastron 360 - w, inclination 180 - i) are
                         listed as equally good; among them the one nearest the given
                         positions is reported, or else the one with an inclination
                         above 90 degrees, as the tip panel shows it. --json and --png
                         then describe the fitted positions.
  --task N               An exercise for the window's teacher mode, from its task number N
                         (five digits, 10000 .. 99999; the same number gives the same
                         task everywhere): print its positions, its twin and the answer
                         key in German (the values as the edit boxes show them, with
                         --decimal-separator). --png FILE writes its worksheet instead
                         of the chart: the target orbit in green as the viewport shows
                         it, 800 x 570, with "Aufgabe N" printed under it (800 x 610),
                         the very picture the window saves; with --png - only the PNG
                         is printed. --json describes the task's positions as for
                         --positions, with "task": its number and twin. No --positions,
                         values, --score, --fit, --viewport, --model or --overlay.
  --help                 Show this text.

Options:
  --positions E,A,W,I,N  The five slider positions (default 591,270,0,550,0):
                           E eccentricity in thousandths          0 .. 1000
                           A semi-major axis in 1/100 arcsecond   10 .. 550
                           W periastron angle in 1/10 degree      0 .. 3600
                           I inclination in 1/10 degree           0 .. 1800
                           N node angle in 1/10 degree            -900 .. 900
                         Each an optional - and digits. With --fit, where its search
                         starts.
  --eccentricity V       The values as the edit boxes show them, with a point or a
  --semi-major-axis V    comma: eccentricity 0 .. 1 (0,591), semi-major axis in
  --periastron-angle V   arcseconds 0,1 .. 5,5 (2,48), angles in degrees: periastron
  --inclination V        0 .. 360 (329,2), inclination 0 .. 180 (136,3), node angle
  --node-angle V         -90 .. 90 (45,4). Each sets its slider over --positions or
                         the default, in any order; a value between two steps of its
                         slider (0,5915) or outside its range is refused. With --fit,
                         where its search starts.
  --viewport             With --png: only the 800 x 570 region the window shows,
                         chart x 180..979, y 30..599.
  --decimal-separator C  The decimal separator of the texts (default ','): one visible
                         punctuation character other than a sign, a quote or a
                         backslash.
  --model on|off         The check box "Modell-Ellipse" (default on).
  --overlay on|off       The check box "Vorkan-Ellipsen" (default off).

Derived quantities (--json, "derived"), computed from the elements, not from pixels:
  thieleInnes            A, B, F, G in arcseconds on the chart's axes, x to the right
                         and y downward: the orbit point of eccentric anomaly E lies at
                         x = A X + F Y, y = B X + G Y from the centre of mass, with
                         X = cos E - e and Y = sqrt(1 - e^2) sin E. With the stored
                         (internal) periastron angle w = 180 degrees minus the shown one,
                         A = a (cos w cos N - sin w sin N cos i), B = a (cos w sin N +
                         sin w cos N cos i), F = a (-sin w cos N - cos w sin N cos i),
                         G = a (-sin w sin N + cos w cos N cos i).
  apparentEllipse        The model's ellipse on the chart before rounding to pixels,
                         centre of mass at (670, 370): centre (chart pixels, and
                         arcseconds from the centre of mass), semi-axes (pixels and
                         arcseconds), direction of the major axis in degrees from +x
                         turning towards +y (clockwise on the screen), 0 .. 180.
  focus                  The pixel where the projection puts the focus (the black
                         marker), the apparent ellipse's own focus nearer to it, and the
                         distance between the two: 0 only when the orbit is seen
                         face-on, so it reveals the inclination.

Chart pixels: x to the right, y downward; the window shows x 180..979, y 30..599,
and the centre of mass lies at (670, 370). The observed-orbits picture lies at
(180, 30): its pixel (x, y) is chart pixel (x + 180, y + 30).

Exit status: 0 done; 1 output that could not be written (a file, which is then left
as it was, or standard output) or any other failure; 2 bad input. Every failure
prints one line on stderr.
)";

namespace {

// Tests the ASCII range directly, so the result depends on no locale and a negative char is simply
// false.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional single '-' followed by digits; no '+', no spaces.
int ParseWholeNumber(const std::string& text, const std::string& what) {
  // Index where the digits begin: 1 for "-12", 0 for "12".
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  // At least one digit must follow the optional sign, so "" and "-" are refused.
  bool wellFormed = text.size() > digits;
  // Every remaining character must be 0-9, so "+5", " 5", "1e3" and "--3" fail here.
  for (std::size_t k = digits; k < text.size(); ++k) wellFormed = wellFormed && IsDigit(text[k]);
  if (!wellFormed) throw UsageError(what + " is not a whole number: " + files::QuotedInput(text));
  int value = 0;
  // The form check above leaves only overflow as a possible failure, since from_chars for int
  // takes the leading '-' itself.
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
  // For example "99999999999" is well formed but does not fit a 32-bit int and is reported as out
  // of range rather than as malformed.
  if (read.ec == std::errc::result_out_of_range) throw UsageError(what + " is out of range: " + files::QuotedInput(text));
  return value;
}

// Exact lowercase match only: "ON", "1" or "true" throw.
bool ParseOnOff(const std::string& option, const std::string& value) {
  if (value == "on") return true;
  if (value == "off") return false;
  throw UsageError(option + " takes 'on' or 'off', not " + files::QuotedInput(value));
}

// ColourFromName yields an empty optional for an unknown name, which becomes the usage error
// below.
analysis::ObservedColour ParseColour(const std::string& option, const std::string& value) {
  if (const auto colour = analysis::ColourFromName(value)) return *colour;
  throw UsageError(option + " takes 'blue' or 'red', not " + files::QuotedInput(value));
}

// Visible punctuation that cannot be read as part of a number (a sign) or of a quoted text
// (quotes, the backslash): such a separator would make the texts ambiguous.
char ParseDecimalSeparator(const std::string& text) {
  // Any text that is not exactly one character becomes '\0', which lies in none of the ranges
  // below and so is refused.
  const char c = text.size() == 1 ? text[0] : '\0';
  // The four ASCII ranges are the printable characters from '!' to '~' minus digits and letters;
  // space is below '!' and is excluded.
  const bool punctuation = (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
                           (c >= '{' && c <= '~');
  // Then drops the sign, quote, backtick and backslash characters, so ',', '.' and ';' pass while
  // '-' and '"' throw.
  if (!punctuation || std::string_view("+-\"'`\\").find(c) != std::string_view::npos)
    throw UsageError(
        "--decimal-separator takes one visible punctuation character other than a sign, a quote or a "
        "backslash, not " +
        files::QuotedInput(text));
  // The character is stored as the separator used for the shown texts and for parsing the
  // shown-value options.
  return c;
}

// Digit count and range are checked by ParseTaskNumber; the message takes its limits from
// kFirstTaskNumber and kLastTaskNumber, so it follows those constants.
int ParseTask(const std::string& text) {
  if (const std::optional<int> number = analysis::ParseTaskNumber(text)) return *number;
  throw UsageError("--task takes a task number of five digits, " + std::to_string(analysis::kFirstTaskNumber) + " .. " +
                   std::to_string(analysis::kLastTaskNumber) + ", not " + files::QuotedInput(text));
}

// Built once on first call; these flags consume no following argument.
const std::set<std::string>& OptionsWithoutValue() {
  static const std::set<std::string> options = {"--help", "--json", "--viewport"};
  return options;
}

// Filled by an immediately invoked lambda because the per-slider option names come from
// ShownValueOption, one for each of the kSliderCount sliders.
const std::set<std::string>& OptionsWithValue() {
  static const std::set<std::string> options = [] {
    std::set<std::string> names = {"--positions", "--score", "--fit", "--decimal-separator", "--png", "--model",
                                   "--overlay", "--task"};
    for (std::size_t k = 0; k < model::kSliderCount; ++k) names.insert(ShownValueOption(k));
    return names;
  }();
  return options;
}

}  // namespace

// Splits on commas by hand, keeping empty parts: "1,,2,3,4" yields an empty second part that
// ParseWholeNumber then refuses, and a trailing comma adds a sixth part.
model::SliderPositions ParsePositions(const std::string& text) {
  // Starts with one empty part so text without commas gives one part; empty text gives a single
  // empty part and fails the count check.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  // The count is checked before any number is parsed, so "591,270" reports "got 2" instead of a
  // number error.
  if (parts.size() != model::kSliderCount)
    throw UsageError("--positions takes five numbers E,A,W,I,N separated by commas, got " +
                     std::to_string(parts.size()) + ": " + files::QuotedInput(text));
  std::array<int, model::kSliderCount> values{};
  for (std::size_t k = 0; k < model::kSliderCount; ++k) {
    const model::SliderRange& range = model::kSliderRanges[k];
    values[k] = ParseWholeNumber(parts[k], std::string("the ") + range.name + " position");
    // Inclusive range from kSliderRanges: with A in 10 .. 550, "5" is refused and "10" accepted.
    if (values[k] < range.Min || values[k] > range.Max)
      throw UsageError(std::string("the ") + range.name + " position " + std::to_string(values[k]) +
                       " is outside " + std::to_string(range.Min) + " .. " + std::to_string(range.Max));
  }
  return model::FromArray(values);
}

// Reads each option into ChartOptions, keeps the shown-value texts aside, applies them after the
// loop, and finally rejects combinations that do not go together; --help skips only that last
// step, so bad values still fail with it.
ChartOptions ParseChartOptions(const std::vector<std::string>& arguments) {
  ChartOptions options;
  // Rejects repeats and later tells whether --model or --overlay was given at all, which their
  // defaulted booleans cannot show.
  std::set<std::string> seen;
  std::array<std::optional<std::string>, model::kSliderCount> shownValues;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& option = arguments[k];
    // Only options are checked here; a value is consumed by value(), which advances k past it.
    if (option.rfind("--", 0) != 0) throw UsageError("unexpected argument " + files::QuotedInput(option) + " (see --help)");
    const bool takesValue = OptionsWithValue().count(option) != 0;
    if (!takesValue && !OptionsWithoutValue().count(option))
      throw UsageError("unknown option " + files::QuotedInput(option) + " (see --help)");
    // Applies to every option, --help included.
    if (!seen.insert(option).second) throw UsageError(option + " is given more than once");
    // Takes the next argument by advancing the loop index, with no check of its form: "--png
    // --json" names a file "--json".
    const auto value = [&]() -> const std::string& {
      if (k + 1 >= arguments.size()) throw UsageError(option + " needs a value (see --help)");
      return arguments[++k];
    };

    if (option == "--help") options.help = true;
    else if (option == "--json") options.json = true;
    else if (option == "--viewport") options.viewport = true;
    else if (option == "--positions") {
      // Parsed at once; positionsGiven marks that the defaults were overridden, which --task
      // refuses.
      options.positions = ParsePositions(value());
      options.positionsGiven = true;
    } else if (option == "--score") options.score = ParseColour(option, value());
    else if (option == "--fit") options.fit = ParseColour(option, value());
    else if (option == "--task") options.task = ParseTask(value());
    else if (option == "--decimal-separator") options.decimalSeparator = ParseDecimalSeparator(value());
    else if (option == "--png") {
      options.pngPath = value();
      // An empty name is refused here; "-" passes and is treated as standard output by the check
      // near the end.
      if (options.pngPath->empty()) throw UsageError("--png needs a file name");
    } else if (option == "--model") options.model = ParseOnOff(option, value());
    else if (option == "--overlay") options.overlay = ParseOnOff(option, value());
    else {
      // Whatever remains of OptionsWithValue is one slider's shown-value option; only the raw text
      // is kept, since --decimal-separator may come later on the line.
      for (std::size_t slider = 0; slider < model::kSliderCount; ++slider)
        if (option == ShownValueOption(slider)) shownValues[slider] = value();
    }
  }

  // After the loop, so that a shown value overrides --positions wherever it stands.
  std::array<int, model::kSliderCount> positions = model::AsArray(options.positions);
  for (std::size_t slider = 0; slider < model::kSliderCount; ++slider) {
    if (!shownValues[slider]) continue;
    // Parsed with the final separator, whatever order the options came in; a value between slider
    // steps or outside the range is refused by PositionFromShownValue.
    positions[slider] = PositionFromShownValue(slider, *shownValues[slider], options.decimalSeparator);
    // A shown value counts as given positions, so --task refuses it as it refuses --positions.
    options.positionsGiven = true;
  }
  options.positions = model::FromArray(positions);

  // --help returns before the combination checks below, so "--help --task 12345 --fit red" is
  // accepted.
  if (options.help) return options;
  if (options.task) {
    if (options.positionsGiven)
      throw UsageError("--task sets the positions: --positions and the sliders' values do not go with it");
    if (options.score || options.fit) throw UsageError("--task is an exercise of its own: --score and --fit do not go with it");
    // seen is used for --model and --overlay because their flags hold defaults even when not
    // given.
    if (options.viewport || seen.count("--model") || seen.count("--overlay"))
      throw UsageError("--task writes the worksheet with --png: --viewport, --model and --overlay do not go with it");
    return options;
  }
  // Without --task at least one action must be chosen; --viewport alone does nothing.
  if (!options.json && !options.pngPath && !options.score && !options.fit)
    throw UsageError("nothing to do: give --json, --png FILE, --score COLOUR, --fit COLOUR or --help");
  if (options.viewport && !options.pngPath)
    throw UsageError("--viewport chooses the region of the PNG: give it with --png FILE");
  // An unset pngPath compares unequal, so this only applies when a PNG path was given and equals
  // the standard-output name.
  if (options.pngPath == kStandardOutputName && (options.json || options.score || options.fit))
    throw UsageError("--png - writes the PNG to standard output, which --json, --score and --fit would share");
  return options;
}

}  // namespace tools
