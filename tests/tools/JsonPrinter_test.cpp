// The JSON printer of the command-line tools: number forms, line layout, valid JSON.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "JsonPrinter.h"

namespace {

using tools::Json;
using tools::JsonLineBreaks;
using tools::PrintJson;

// An empty layout list, so the whole value is printed on one line; the last check of the layout
// test relies on this.
std::string Printed(const Json& value) { return PrintJson(value, {}); }

// Each pair is a value and the exact text it must print as. Whole doubles print without a
// fraction, negative zero keeps its sign, and both 64-bit integer extremes print in full.
TEST(PrintJson, PrintsNumbersAsTheToolsAlwaysHave) {
  const std::pair<Json, const char*> cases[] = {
      {1.0, "1"},  // the library's own dump says 1.0
      {-900.0, "-900"},
      {0.1, "0.1"},
      {2.378883770468271, "2.378883770468271"},
      {-0.0, "-0"},
      {1e22, "1e+22"},
      {1.0103336092965664e-15, "1.0103336092965664e-15"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {44, "44"},
      {-900, "-900"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      // Not finite: no JSON number says so; null, as the library prints it.
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& [value, expected] : cases) {
    // The library's own dump labels each failure, so a failing case shows which input it came
    // from.
    SCOPED_TRACE(value.dump());
    EXPECT_EQ(Printed(value), expected);
  }
}

// A fixed seed gives the same 100000 random bit patterns on every run. Reading each one as a
// double also covers subnormals and negative zero.
TEST(PrintJson, PrintsEveryDoubleSoThatItReadsBackTheSame) {
  std::mt19937_64 bits(20240611);
  for (int k = 0; k < 100000; ++k) {
    const double value = std::bit_cast<double>(bits());
    // Non-finite values print as null, which cannot read back as a number, so they are skipped.
    if (!std::isfinite(value)) continue;
    const std::string text = Printed(value);
    double back = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), back);
    // from_chars must consume the whole text; any character left over means the printed number is
    // longer than what parses.
    ASSERT_EQ(read.ptr, text.data() + text.size()) << text;
    // Bit patterns are compared rather than values, so a 0 printed for -0.0 would fail here.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
  }
}

TEST(PrintJson, BreaksLinesOnlyWhereTheLayoutSays) {
  Json document = Json::object();
  document["zeta"] = Json::array({1, 2.5});  // members keep their order, not the alphabet's
  document["alpha"] = {{"first", "a \"quoted\" \\ text\n"}, {"second", true}, {"list", {{{"x", 1}}, {{"x", 2}}}}};
  document["empty"] = Json::array();
  document["none"] = nullptr;
  document["degrees"] = "30,8\xC2\xB0";
  // The expected text shows each entry's effect. The root puts each member on its own line and
  // closes on a line of its own. /alpha breaks only after its second member, and /alpha/list puts
  // each element on a line. /empty stays [] because it has no elements.
  const JsonLineBreaks lines[] = {{"", 0, true}, {"/alpha", 2}, {"/alpha/list", 0}, {"/empty", 0, true}};
  const std::string printed = PrintJson(document, lines);
  EXPECT_EQ(printed,
            "{\n"
            "  \"zeta\": [1, 2.5],\n"
            "  \"alpha\": {\"first\": \"a \\\"quoted\\\" \\\\ text\\n\", \"second\": true,\n"
            "    \"list\": [\n"
            "      {\"x\": 1},\n"
            "      {\"x\": 2}]},\n"
            "  \"empty\": [],\n"
            "  \"none\": null,\n"
            "  \"degrees\": \"30,8\xC2\xB0\"\n"
            "}");
  // Parsing the printed text back yields the same document, so the layout and escaping keep it
  // valid JSON.
  EXPECT_EQ(Json::parse(printed), document);
  // Without layout entries no newline appears anywhere, not even from the string holding \n, which
  // is printed as the two characters backslash and n.
  EXPECT_EQ(Printed(document).find('\n'), std::string::npos);
}

}  // namespace
