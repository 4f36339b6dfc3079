// Prints a JSON document with its numbers in their shortest exact form and chosen line breaks.
#include "JsonPrinter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tools {

namespace {

// Each nesting level of a container whose members break onto new lines indents them by this many
// spaces, so members at level 2 start after four spaces.
constexpr std::size_t kIndentPerLevel = 2;

// The library's own dump prints 1.0 as "1.0"; the tools have always printed "1".
template <typename Number>
void AppendNumber(std::string& out, Number number) {
  char buffer[32];  // a shortest double takes at most 24 characters, an integer 20
  const std::to_chars_result result = std::to_chars(std::begin(buffer), std::end(buffer), number);
  out.append(buffer, result.ptr);
}

// Walks the document depth first and appends everything to one string; Value picks the form of
// each value, and Container looks up the line breaks of each container by its JSON pointer.
class Printer {
 public:
  explicit Printer(std::span<const JsonLineBreaks> lines) : lines_(lines) {}

  void Value(const Json& value, const Json::json_pointer& path, std::size_t level) {
    // Unsigned is tested before signed because the library also reports unsigned values as
    // integers, and reading one above the int64 range as signed would print the wrong number.
    if (value.is_number_float()) {
      const double number = value.get<double>();
      // JSON has no NaN or infinity, so these print as null.
      if (std::isfinite(number)) AppendNumber(out_, number);
      else out_ += "null";
    } else if (value.is_number_unsigned()) {
      AppendNumber(out_, value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
      AppendNumber(out_, value.get<std::int64_t>());
    } else if (value.is_structured()) {
      Container(value, path, level);
    } else {
      out_ += value.dump();  // strings, booleans, null
    }
  }

  // Callable only on an rvalue, because it moves the text out; PrintJson calls it once, after the
  // whole document has been printed.
  std::string Text() && { return std::move(out_); }

 private:
  void Container(const Json& value, const Json::json_pointer& path, std::size_t level) {
    const JsonLineBreaks* breaks = BreaksOf(path);
    const bool object = value.is_object();
    out_ += object ? '{' : '[';
    std::size_t k = 0;
    // k counts members: for "/fit" with firstOnNewLine 4, members 0 to 3 share the opening line
    // after ", " separators, and member 4 onwards each start a line one level deeper.
    for (auto member = value.begin(); member != value.end(); ++member, ++k) {
      if (k) out_ += ',';
      if (breaks && k >= breaks->firstOnNewLine) NewLine(level + 1);
      else if (k) out_ += ' ';
      if (object) {
        out_ += Json(member.key()).dump();
        out_ += ": ";
      }
      // The child's path grows by its key or its index, for example "/fit/equivalents/0", so
      // nested containers can match their own entries in lines_.
      Value(*member, object ? path / member.key() : path / k, level + 1);
    }
    // An empty container closes on the same line as it opened, as "{}" or "[]", even with
    // closeOnNewLine.
    if (breaks && breaks->closeOnNewLine && k) NewLine(level);
    out_ += object ? '}' : ']';
  }

  void NewLine(std::size_t level) {
    out_ += '\n';
    out_.append(level * kIndentPerLevel, ' ');
  }

  // The first entry whose pointer matches is used; the whole document's pointer is the empty
  // string.
  const JsonLineBreaks* BreaksOf(const Json::json_pointer& path) const {
    const std::string pointer = path.to_string();
    const auto found =
        std::find_if(lines_.begin(), lines_.end(), [&](const JsonLineBreaks& b) { return b.container == pointer; });
    return found == lines_.end() ? nullptr : &*found;
  }

  std::span<const JsonLineBreaks> lines_;
  std::string out_;
};

}  // namespace

std::string PrintJson(const Json& document, std::span<const JsonLineBreaks> lines) {
  Printer printer(lines);
  printer.Value(document, Json::json_pointer(), 0);
  return std::move(printer).Text();
}

}  // namespace tools
