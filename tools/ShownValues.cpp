// The values the edit boxes show, read back into slider positions.
#include "ShownValues.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "ChartOptions.h"
#include "files/MessageText.h"
#include "model/ExtendedPrecision.h"
#include "model/NumberText.h"

namespace tools {

namespace {

// More digits before the separator than this lie far outside every slider's range.
constexpr std::size_t kMostWholeDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shown value times 10^decimals: the position if the value lies on a step, else the two
// positions around it (toward zero first), or nothing for text that is not a number.
struct ScaledValue {
  std::int64_t towardZero = 0;
  bool onStep = true;
  bool negative = false;
  bool tooLarge = false;
  char separator = 0;  // the one the text used, if any
};

// Reads the text by hand, digit by digit, so no value passes through floating point; e.g. "0,5915"
// with 3 decimals gives towardZero 591, onStep false, separator ','.
std::optional<ScaledValue> ReadScaled(const std::string& text, int decimals) {
  ScaledValue value;
  std::size_t k = 0;
  if (k < text.size() && text[k] == '-') {
    value.negative = true;
    ++k;
  }
  const std::size_t wholeBegin = k;
  while (k < text.size() && IsDigit(text[k])) ++k;
  const std::size_t wholeEnd = k;
  // No whole digits means no number: "-", ",5" and the empty text are rejected.
  if (wholeEnd == wholeBegin) return std::nullopt;
  std::string fraction;
  if (k < text.size() && (text[k] == '.' || text[k] == ',')) {
    value.separator = text[k++];
    while (k < text.size() && IsDigit(text[k])) fraction += text[k++];
    // A separator must be followed by digits, so "1," is rejected.
    if (fraction.empty()) return std::nullopt;
  }
  // Anything left over, such as a space or an exponent, makes the text not a number.
  if (k != text.size()) return std::nullopt;

  std::size_t significant = wholeBegin;
  while (significant + 1 < wholeEnd && text[significant] == '0') ++significant;
  // Nine whole digits plus the slider's decimals keep the scaled value far inside int64_t.
  if (wholeEnd - significant > kMostWholeDigits) {
    value.tooLarge = true;
    return value;
  }
  std::int64_t scaled = 0;
  for (std::size_t j = significant; j < wholeEnd; ++j) scaled = scaled * 10 + (text[j] - '0');
  // Missing fraction digits count as zeros: "2,4" with 2 decimals gives 240.
  for (int j = 0; j < decimals; ++j)
    scaled = scaled * 10 + (static_cast<std::size_t>(j) < fraction.size() ? fraction[j] - '0' : 0);
  // Digits past the slider's decimals leave the value on a step only if they are all zeros.
  for (std::size_t j = decimals; j < fraction.size(); ++j)
    if (fraction[j] != '0') value.onStep = false;
  value.towardZero = value.negative ? -scaled : scaled;
  return value;
}

bool InSliderRange(std::size_t slider, std::int64_t position) {
  return position >= model::kSliderRanges[slider].Min && position <= model::kSliderRanges[slider].Max;
}

}  // namespace

std::string ShownValueOption(std::size_t slider) {
  std::string option = std::string("--") + model::kSliderRanges[slider].name;
  for (char& c : option)
    if (c == ' ') c = '-';
  return option;
}

std::string ShownValueText(std::size_t slider, int position, char decimalSeparator) {
  model::Extended unit = 1;
  for (int k = 0; k < kShownDecimals[slider]; ++k) unit *= 10;
  // Divides in extended precision, so position 591 with 3 decimals shows as 0,591 for a ','
  // separator.
  return model::FormatGeneral(position / unit, decimalSeparator);
}

int PositionFromShownValue(std::size_t slider, const std::string& text, char decimalSeparator) {
  const std::string option = ShownValueOption(slider);
  const std::optional<ScaledValue> value = ReadScaled(text, kShownDecimals[slider]);
  if (!value)
    throw UsageError(option + " takes a decimal number with a point or a comma, not " + files::QuotedInput(text));

  // The messages write values with the text's own separator, falling back to the caller's when the
  // text has none.
  const char separator = value->separator ? value->separator : decimalSeparator;
  const model::SliderRange& range = model::kSliderRanges[slider];
  const auto outside = [&] {
    return UsageError(option + " " + files::QuotedInput(text) + " is outside " +
                      ShownValueText(slider, range.Min, separator) + " .. " +
                      ShownValueText(slider, range.Max, separator));
  };
  if (value->tooLarge) throw outside();
  if (value->onStep) {
    if (!InSliderRange(slider, value->towardZero)) throw outside();
    return static_cast<int>(value->towardZero);
  }

  std::vector<std::int64_t> steps;
  // Truncation moved the value toward zero, so its two neighbouring steps are towardZero and one
  // step further out; for "-0,5915" they are -591 and -592.
  const std::int64_t awayFromZero = value->towardZero + (value->negative ? -1 : 1);
  // The neighbours are taken in ascending order, -592 before -591, and only those inside the
  // slider's range are kept.
  for (const std::int64_t step : {std::min(value->towardZero, awayFromZero), std::max(value->towardZero, awayFromZero)})
    if (InSliderRange(slider, step)) steps.push_back(step);
  // Neither neighbour lies in range, so the value is reported as outside.
  if (steps.empty()) throw outside();
  std::string named = ShownValueText(slider, static_cast<int>(steps[0]), separator);
  if (steps.size() == 2) named += " or " + ShownValueText(slider, static_cast<int>(steps[1]), separator);
  throw UsageError(option + " " + files::QuotedInput(text) + " is not a step of the slider: take " + named);
}

}  // namespace tools
