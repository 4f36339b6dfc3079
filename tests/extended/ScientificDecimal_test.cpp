// The software decimal rounding against glibc's printf("%.*Le") on the x87 value.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ExtendedOperands.h"

namespace extended_testing {
namespace {

// What printf writes, taken apart like the software result.
model::ScientificDecimal Printf(SoftExtended value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, ToHardware(value));
  model::ScientificDecimal decimal;
  const char* p = text;
  if (*p == '-') {
    decimal.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p)
    if (*p != '.') decimal.digits += *p;
  decimal.exponent = std::atoi(p + 1);
  return decimal;
}

std::optional<std::string> Compare(SoftExtended value, int digits) {
  const model::ScientificDecimal mine = model::ToScientific(value, digits);
  const model::ScientificDecimal theirs = Printf(value, digits);
  if (mine.negative == theirs.negative && mine.digits == theirs.digits && mine.exponent == theirs.exponent)
    return std::nullopt;
  return Show(value) + " to " + std::to_string(digits) + " digits: " + mine.digits + "e" +
         std::to_string(mine.exponent) + ", printf " + theirs.digits + "e" + std::to_string(theirs.exponent);
}

// The finite operands of every kind, at the 15 digits of the edit boxes and at other counts.
// The extreme exponents need numbers of some 16,500 bits, so they come more rarely.
TEST(ToScientific, RoundsAsPrintfDoes) {
  OperandGenerator g(11);
  const int count = static_cast<int>(std::min<std::uint64_t>(OperandsPerOperation() / 500, 200000));
  for (int n = 0; n < count; ++n) {
    SoftExtended value = g.NextOperand();
    // Unnormals and pseudo-denormals, which no x87 operation produces, glibc reads otherwise.
    const bool integerBit = (value.Significand() >> 63) != 0;
    if (!IsFinite(value) || ((value.SignAndExponent() & 0x7FFF) != 0) != integerBit) continue;
    const int exponent = value.SignAndExponent() & 0x7FFF;
    if ((exponent < kBias - 400 || exponent > kBias + 400) && !g.OneIn(20)) continue;
    const int digits = g.OneIn(4) ? 1 + static_cast<int>(g.Below(model::kMaxSignificantDigits)) : 15;
    const auto failure = Compare(value, digits);
    ASSERT_FALSE(failure) << *failure;
  }
}

// Integers of 16 to 19 digits whose tail beyond the 15th digit is exactly half (ties to
// even), or half and a little more or less; and binary fractions with long exact expansions.
TEST(ToScientific, RoundsExactDecimalTiesToEven) {
  OperandGenerator g(12);
  for (int n = 0; n < 100000; ++n) {
    const int extraDigits = 1 + static_cast<int>(g.Below(4));  // beyond the 15th
    std::uint64_t scale = 1;
    for (int k = 0; k < extraDigits; ++k) scale *= 10;
    const std::uint64_t head = 100000000000000u + g.Bits() % 900000000000000u;
    const std::uint64_t value = head * scale + scale / 2 + g.Below(3) - 1;
    const int shift = std::countl_zero(value);
    const SoftExtended exact = SoftExtended::FromBits(static_cast<std::uint16_t>(kBias + 63 - shift), value << shift);
    const auto failure = Compare(exact, 15);
    ASSERT_FALSE(failure) << *failure;
  }
  for (int n = 0; n < 100000; ++n) {
    const SoftExtended fraction = SoftExtended::FromBits(static_cast<std::uint16_t>(kBias - 1 - g.Below(80)), g.Significand());
    const auto failure = Compare(fraction, 15);
    ASSERT_FALSE(failure) << *failure;
  }
}

TEST(ToScientific, GivesZeroDigitsForZeroAndNoneForWhatIsNotFinite) {
  EXPECT_EQ(model::ToScientific(SoftExtended(0), 15).digits, std::string(15, '0'));
  EXPECT_TRUE(model::ToScientific(SoftExtended::FromBits(0x7FFF, std::uint64_t{1} << 63), 15).digits.empty());
  EXPECT_TRUE(model::ToScientific(SoftExtended(1), 20).digits.empty());
}

}  // namespace
}  // namespace extended_testing
