// Command-line options of vorkan-chart.
#include "ChartOptions.h"

#include <charconv>
#include <set>

namespace tools {

const char* const kChartUsage =
    R"(Usage: vorkan-chart [--json] [--png FILE] [options]

Looks inside the Vorkan-Ellipse orbit model without the window, using the same code.

Actions (at least one):
  --json                 Print one JSON object: positions, elements (the six stored
                         doubles), texts (the five edit-box texts), origin [X0, Y0],
                         start, apastron, periastron, centre ([x, y] chart pixels),
                         samples (every sample pixel of the model ellipse, in order)
                         and frame (the orbital-plane frame: skew k, rows y1 and y2,
                         the four corners and the two ends of the line of nodes,
                         after turning and rounding).
  --png FILE             Write the 1040 x 1040 chart bitmap, exactly as a refresh of
                         the window leaves it for these controls, as an RGB PNG.
  --help                 Show this text.

Options:
  --positions E,A,W,I,N  The five slider positions (default 591,270,0,550,0):
                           E eccentricity in thousandths          0 .. 1000
                           A semi-major axis in 1/100 arcsecond   10 .. 550
                           W periastron angle in 1/10 degree      0 .. 3600
                           I inclination in 1/10 degree           0 .. 1800
                           N node angle in 1/10 degree            -900 .. 900
  --decimal-separator C  The decimal separator of the texts (default ',').
  --model on|off         The check box "Modell-Ellipse" (default on).
  --overlay on|off       The check box "Vorkan-Ellipsen" (default off).

Chart pixels: x to the right, y downward; the window shows x 180..979, y 30..599,
and the centre of mass lies at (670, 370).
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
    else if (option == "--positions") options.positions = ParsePositions(value());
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
  if (!options.help && !options.json && !options.pngPath)
    throw UsageError("nothing to do: give --json, --png FILE or --help");
  return options;
}

}  // namespace tools
