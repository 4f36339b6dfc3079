// Fixed-point texts through std::to_chars (printf in the browser build).
#include "teacher/FixedText.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace teacher {

std::string FixedText(double value, int decimals, char decimalSeparator) {
  char buffer[64];
#ifdef __EMSCRIPTEN__
  // emscripten 3.1.6's C++ library has no std::to_chars for floating point. Its printf rounds
  // the same way (the exact binary value, ties to even), and in the page no locale changes
  // its decimal point.
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  if (length < 0 || length >= static_cast<int>(sizeof buffer)) return "?";
  const char* const end = buffer + length;
#else
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // Only a value beyond 10^40 would not fit; no score or distance comes near it.
  if (error != std::errc()) return "?";
#endif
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
