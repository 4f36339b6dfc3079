// Fixed-point texts through std::to_chars.
#include "teacher/FixedText.h"

#include <charconv>
#include <system_error>

namespace teacher {

std::string FixedText(double value, int decimals, char decimalSeparator) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // Only a value beyond 10^40 would not fit; no score or distance comes near it.
  if (error != std::errc()) return "?";
  std::string text(buffer, end);
  for (char& c : text)
    if (c == '.') c = decimalSeparator;
  return text;
}

}  // namespace teacher
