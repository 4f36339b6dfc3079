// General-format number texts, as the edit boxes show them.
#include "model/NumberText.h"

#include <cstdio>
#include <cstdlib>

namespace model {

std::string FormatGeneral(long double value, char decimalSeparator) {
  if (value == 0) return "0";

  // "%.14Le" rounds the exact binary value to 15 significant digits, ties to even on the
  // exact expansion: "-d.ddddddddddddddde+XX".
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*Le", kSignificantDigits - 1, value);

  std::string text;
  const char* p = scientific;
  if (*p == '-') {
    text += '-';
    ++p;
  }
  std::string digits;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exponent = std::atoi(p + 1);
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
