// A small JSON writer for the command-line tools: numbers in their shortest exact form.
#pragma once

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>

namespace tools {

// Writes one value at a time; the caller places the commas and brackets it needs.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  // The shortest decimal form that reads back as the same double.
  void Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.write(buffer, result.ptr - buffer);
  }
  void Number(int value) { out_ << value; }

  void String(std::string_view text) {
    out_ << '"';
    for (const char c : text) {
      switch (c) {
        case '"': out_ << "\\\""; break;
        case '\\': out_ << "\\\\"; break;
        case '\n': out_ << "\\n"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out_ << escaped;
          } else {
            out_ << c;
          }
      }
    }
    out_ << '"';
  }

  void Raw(std::string_view text) { out_ << text; }

  // "name": with the name escaped
  void Key(std::string_view name) {
    String(name);
    out_ << ": ";
  }

 private:
  std::ostream& out_;
};

}  // namespace tools
