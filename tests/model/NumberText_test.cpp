// General-format texts beyond what the sliders reach: rounding, exponents and signs.
#include "model/NumberText.h"

#include <gtest/gtest.h>

namespace model {
namespace {

struct TextCase {
  long double value;
  const char* text;
};

TEST(FormatGeneral, WritesFifteenSignificantDigitsAsShortAsPossible) {
  const TextCase cases[] = {
      {0.0L, "0"},
      {1.0L, "1"},
      {-0.1L, "-0,1"},
      {0.591L, "0,591"},
      {1234567.25L, "1234567,25"},
      {0.0001L, "0,0001"},                    // still plain
      {0.00001L, "1E-5"},                     // below 0.0001: exponent
      {0.000012345L, "1,2345E-5"},
      {1e14L, "100000000000000"},             // still plain
      {1e15L, "1E15"},                        // from 1e15 on: exponent
      {3.14159265358979323846L, "3,14159265358979"},
      {2.0L / 3.0L, "0,666666666666667"},     // rounded at the 15th digit
      {0.9999999999999999L, "1"},             // rounding carries into a new digit
      {static_cast<double>(0.1), "0,1"},      // the double nearest 0.1 reads as 0.1
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value, ','), c.text) << static_cast<double>(c.value);
}

}  // namespace
}  // namespace model
