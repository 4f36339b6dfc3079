// Command-line options of vorkan-chart.
#include "ChartOptions.h"

#include <charconv>
#include <set>

namespace tools {

const char* const kChartUsage =
    R"(Usage: vorkan-chart [--json] [--png FILE] [--score COLOUR] [--fit COLOUR] [options]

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
                         the window leaves it for these controls, as an RGB PNG.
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
  --help                 Show this text.

Options:
  --positions E,A,W,I,N  The five slider positions (default 591,270,0,550,0):
                           E eccentricity in thousandths          0 .. 1000
                           A semi-major axis in 1/100 arcsecond   10 .. 550
                           W periastron angle in 1/10 degree      0 .. 3600
                           I inclination in 1/10 degree           0 .. 1800
                           N node angle in 1/10 degree            -900 .. 900
                         With --fit, where its search starts.
  --decimal-separator C  The decimal separator of the texts (default ',').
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
Bad input prints one line on stderr and exits with status 2.
)";

namespace {

int ParseWholeNumber(const std::string& text, const std::string& what) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (!text.empty() && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (text.empty() || first == last || error == std::errc::invalid_argument || end != last)
    throw UsageError(what + " is not a whole number: '" + text + "'");
  if (error == std::errc::result_out_of_range) throw UsageError(what + " is out of range: '" + text + "'");
  return value;
}

bool ParseOnOff(const std::string& option, const std::string& value) {
  if (value == "on") return true;
  if (value == "off") return false;
  throw UsageError(option + " takes 'on' or 'off', not '" + value + "'");
}

ObservedColour ParseColour(const std::string& option, const std::string& value) {
  if (const auto colour = ColourFromName(value)) return *colour;
  throw UsageError(option + " takes 'blue' or 'red', not '" + value + "'");
}

}  // namespace

model::SliderPositions ParsePositions(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  if (parts.size() != model::kSliderCount)
    throw UsageError("--positions takes five numbers E,A,W,I,N separated by commas, got " +
                     std::to_string(parts.size()) + ": '" + text + "'");
  std::array<int, model::kSliderCount> values{};
  for (std::size_t k = 0; k < model::kSliderCount; ++k) {
    const model::SliderRange& range = model::kSliderRanges[k];
    values[k] = ParseWholeNumber(parts[k], std::string("the ") + range.name + " position");
    if (values[k] < range.Min || values[k] > range.Max)
      throw UsageError(std::string("the ") + range.name + " position " + std::to_string(values[k]) +
                       " is outside " + std::to_string(range.Min) + " .. " + std::to_string(range.Max));
  }
  return model::FromArray(values);
}

ChartOptions ParseChartOptions(const std::vector<std::string>& arguments) {
  ChartOptions options;
  std::set<std::string> seen;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& option = arguments[k];
    if (option.rfind("--", 0) != 0) throw UsageError("unexpected argument '" + option + "' (see --help)");
    if (!seen.insert(option).second) throw UsageError(option + " is given more than once");
    const auto value = [&]() -> const std::string& {
      if (k + 1 >= arguments.size()) throw UsageError(option + " needs a value (see --help)");
      return arguments[++k];
    };

    if (option == "--help") options.help = true;
    else if (option == "--json") options.json = true;
    else if (option == "--positions") {
      options.positions = ParsePositions(value());
      options.positionsGiven = true;
    } else if (option == "--score") options.score = ParseColour(option, value());
    else if (option == "--fit") options.fit = ParseColour(option, value());
    else if (option == "--decimal-separator") {
      const std::string& separator = value();
      if (separator.size() != 1 || separator[0] < 0x21 || separator[0] > 0x7E ||
          (separator[0] >= '0' && separator[0] <= '9'))
        throw UsageError("--decimal-separator takes one visible ASCII character that is not a digit, not '" +
                         separator + "'");
      options.decimalSeparator = separator[0];
    } else if (option == "--png") {
      options.pngPath = value();
      if (options.pngPath->empty()) throw UsageError("--png needs a file name");
    } else if (option == "--model") options.model = ParseOnOff(option, value());
    else if (option == "--overlay") options.overlay = ParseOnOff(option, value());
    else throw UsageError("unknown option '" + option + "' (see --help)");
  }
  if (!options.help && !options.json && !options.pngPath && !options.score && !options.fit)
    throw UsageError("nothing to do: give --json, --png FILE, --score COLOUR, --fit COLOUR or --help");
  return options;
}

}  // namespace tools
