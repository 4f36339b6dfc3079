// General-format number texts, as the edit boxes show them.
#include "model/NumberText.h"

#include <cstdio>
#include <cstdlib>

namespace model::inline VORKAN_ARITHMETIC {

namespace {

// The value rounded to 15 significant digits, ties to even on its exact binary expansion.
ScientificDecimal FifteenDigits(Extended value) {
#if VORKAN_SOFT_EXTENDED
  return ToScientific(value, kSignificantDigits);
#else
  // "%.14Le" does that rounding: "-d.ddddddddddddddde+XX".
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*Le", kSignificantDigits - 1, value);
  ScientificDecimal decimal;
  const char* p = scientific;
  if (*p == '-') {
    decimal.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p)
    if (*p != '.') decimal.digits += *p;
  decimal.exponent = std::atoi(p + 1);
  return decimal;
#endif
}

}  // namespace

std::string FormatGeneral(Extended value, char decimalSeparator) {
  if (value == 0) return "0";
  // printf writes no exponent for these, and the layout below needs one.
  if (!IsFinite(value)) return value != value ? "NAN" : value < 0 ? "-INF" : "INF";

  const ScientificDecimal decimal = FifteenDigits(value);
  std::string text = decimal.negative ? "-" : "";
  std::string digits = decimal.digits;
  const int exponent = decimal.exponent;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent < -4 || exponent >= kSignificantDigits) {
    text += digits[0];
    if (digits.size() > 1) {
      text += decimalSeparator;
      text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(exponent);
    return text;
  }
  if (exponent < 0) {
    text += '0';
    text += decimalSeparator;
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
    return text;
  }
  const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) {
    text += digits;
    text.append(integerDigits - digits.size(), '0');
  } else {
    text.append(digits, 0, integerDigits);
    text += decimalSeparator;
    text.append(digits, integerDigits);
  }
  return text;
}

}  // namespace model
