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
  const auto byte = static_cast<unsigned char>(decimalSeparator);
  const std::string separator = byte < 0x80 ? std::string(1, decimalSeparator)
                                            : std::string{static_cast<char>(0xC0 | byte >> 6),
                                                          static_cast<char>(0x80 | (byte & 0x3F))};
  std::string text;
  for (const char* c = buffer; c != end; ++c) {
    if (*c == '.') text += separator;
    else text += *c;
  }
  return text;
}

}  // namespace teacher
