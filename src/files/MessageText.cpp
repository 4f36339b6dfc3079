// Text from outside the program as its one-line messages quote it.
#include "files/MessageText.h"

namespace files {

namespace {

std::string EscapedByte(unsigned char c) {
  switch (c) {
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default:
      break;
  }
  if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
  static constexpr char kHexDigits[] = "0123456789abcdef";
  return {'\\', 'x', kHexDigits[c >> 4], kHexDigits[c & 0xF]};
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) escaped += EscapedByte(static_cast<unsigned char>(c));
  return escaped;
}

std::string QuotedInput(std::string_view text) {
  std::string shown;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::string piece = EscapedByte(static_cast<unsigned char>(text[k]));
    // An escape is never split; the cut falls before it.
    if (shown.size() + piece.size() > kQuotedInputLength) {
      shown += "...";
      break;
    }
    shown += piece;
  }
  return "'" + shown + "'";
}

}  // namespace files
