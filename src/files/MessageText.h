// Text from outside the program as its one-line messages quote it: escaped and short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

// Longer input is cut to this many characters of its escaped form, followed by "...".
inline constexpr std::size_t kQuotedInputLength = 40;

// Printable ASCII stays as it is, the backslash doubles, and every other byte becomes an
// escape (\n, \r, \t, \xNN), so the text cannot break the line or drive the terminal.
std::string Escaped(std::string_view text);

// 'text', escaped and cut to about kQuotedInputLength characters: what a message shows of
// input it refuses.
std::string QuotedInput(std::string_view text);

}  // namespace files
