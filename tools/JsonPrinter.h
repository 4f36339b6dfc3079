// JSON documents of the command-line tools and their printer: numbers in their shortest exact
// form, the lines laid out as the tools have always printed them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tools {

// Members keep the order they were added in.
using Json = nlohmann::ordered_json;

// A container whose members, from the one numbered firstOnNewLine (counted from 0) on, each
// start a new line, indented two spaces per level; with closeOnNewLine its closing bracket
// does too. Every other container stays on one line.
struct JsonLineBreaks {
  std::string_view container;  // a JSON pointer: "" is the whole document, "/fit/equivalents"
  std::size_t firstOnNewLine = 0;
  bool closeOnNewLine = false;
};

// The document without a final newline: members as "name": value, separated by ", " on a
// line; a double in the shortest form that reads back as the same double (1 for 1.0, as
// JavaScript and Python print it), null if it is not finite, as the library prints it;
// integers as integers; strings escaped by the library.
std::string PrintJson(const Json& document, std::span<const JsonLineBreaks> lines);

}  // namespace tools
