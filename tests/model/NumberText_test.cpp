// General-format texts beyond what the sliders reach: rounding, exponents and signs.
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace model {
namespace {

struct TextCase {
  Extended value;
  const char* text;
};

// Each value is the extended number nearest to the decimal written beside it: a quotient of
// exact integers is rounded once, as the compiler rounds a long double literal.
TEST(FormatGeneral, WritesFifteenSignificantDigitsAsShortAsPossible) {
  const TextCase cases[] = {
      {0, "0"},
      {1, "1"},
      {Extended(-1) / 10, "-0,1"},
      {Extended(591) / 1000, "0,591"},
      {1234567.25, "1234567,25"},
      {Extended(1) / 10000, "0,0001"},                 // still plain
      {Extended(1) / 100000, "1E-5"},                  // below 0.0001: exponent
      {Extended(12345) / 1000000000, "1,2345E-5"},
      {1e14, "100000000000000"},                        // still plain
      {1e15, "1E15"},                                   // from 1e15 on: exponent
      {kPi, "3,14159265358979"},
      {Extended(2) / 3, "0,666666666666667"},           // rounded at the 15th digit
      {1 - Extended(std::ldexp(1.0, -60)), "1"},        // rounding carries into a new digit
      {0.1, "0,1"},                                     // the double nearest 0.1 reads as 0.1
      {Extended(-12345678) / 100000000, "-0,12345678"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value, ','), c.text) << static_cast<double>(c.value);
}

// A 16th digit of exactly 5 (these integers are exact in the format) goes to the even side;
// anything beyond it, however far down, rounds up.
TEST(FormatGeneral, RoundsTiesOfTheExactExpansionToEven) {
  const Extended base = Extended(123456789) * 10000000;  // 1234567890000000
  EXPECT_EQ(FormatGeneral(base + 1234565, ','), "1,23456789123456E15");
  EXPECT_EQ(FormatGeneral(base + 1234575, ','), "1,23456789123458E15");
  EXPECT_EQ(FormatGeneral(base + 1234565 + Extended(1) / 16, ','), "1,23456789123457E15");
  EXPECT_EQ(FormatGeneral(Extended(999999999) * 1000000 + Extended(1999999) / 2, ','), "1E15");
  EXPECT_EQ(FormatGeneral(Extended(999999999) * 1000000 + Extended(1999997) / 2, ','), "999999999999998");
  EXPECT_EQ(FormatGeneral(std::ldexp(1.0, -10), ','), "0,0009765625");
}

// No slider gives these; the text says what they are instead of reading past the number.
TEST(FormatGeneral, NamesInfinitiesAndNaNs) {
  const Extended infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatGeneral(infinity, ','), "INF");
  EXPECT_EQ(FormatGeneral(-infinity, ','), "-INF");
  EXPECT_EQ(FormatGeneral(infinity - infinity, ','), "NAN");
}

}  // namespace
}  // namespace model
