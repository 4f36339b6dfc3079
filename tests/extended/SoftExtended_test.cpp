// The software extended arithmetic against the x87 itself, bit for bit, on random operands.
#include "model/SoftExtended.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "ExtendedOperands.h"

namespace extended_testing {
namespace {

// x87 integer store, as the program's hardware build rounds its pixels.
int HardwareRoundHalfEven(long double value) {
  int result;
  asm("fistpl %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

// The x87 instruction itself (std::sqrt adds an errno path for negative numbers).
long double HardwareSqrt(long double value) {
  asm("fsqrt" : "+t"(value));
  return value;
}

// The same operation on the same operands, in software and on the x87.
template <typename Operation>
std::optional<std::string> CheckBinary(const char* name, Operation operation, SoftExtended a, SoftExtended b) {
  const SoftExtended mine = operation(a, b);
  const SoftExtended theirs = FromHardware(operation(ToHardware(a), ToHardware(b)));
  if (SameBits(mine, theirs)) return std::nullopt;
  return std::string(name) + " of " + Show(a) + " and " + Show(b) + ": " + Show(mine) + ", the x87 " + Show(theirs);
}

TEST(SoftExtended, AddsAsTheX87) {
  const auto failure = FirstFailure(1, [](OperandGenerator& g) {
    const auto [a, b] = g.NextPairForSum();
    return CheckBinary("sum", [](auto x, auto y) { return x + y; }, a, b);
  });
  EXPECT_FALSE(failure) << *failure;
}

TEST(SoftExtended, SubtractsAsTheX87) {
  const auto failure = FirstFailure(2, [](OperandGenerator& g) {
    const auto [a, b] = g.NextPairForSum();
    return CheckBinary("difference", [](auto x, auto y) { return x - y; }, a, b);
  });
  EXPECT_FALSE(failure) << *failure;
}

TEST(SoftExtended, MultipliesAsTheX87) {
  const auto failure = FirstFailure(3, [](OperandGenerator& g) {
    const auto [a, b] = g.NextPairForProductOrQuotient(false);
    return CheckBinary("product", [](auto x, auto y) { return x * y; }, a, b);
  });
  EXPECT_FALSE(failure) << *failure;
}

TEST(SoftExtended, DividesAsTheX87) {
  const auto failure = FirstFailure(4, [](OperandGenerator& g) {
    const auto [a, b] = g.NextPairForProductOrQuotient(true);
    return CheckBinary("quotient", [](auto x, auto y) { return x / y; }, a, b);
  });
  EXPECT_FALSE(failure) << *failure;
}

// Besides any operand, exact squares (a root with at most 32 significant bits) and their
// neighbours one unit in the last place away.
TEST(SoftExtended, TakesSquareRootsAsTheX87) {
  const auto failure = FirstFailure(5, [](OperandGenerator& g) -> std::optional<std::string> {
    SoftExtended a = g.NextOperand();
    if (g.OneIn(3)) {
      const SoftExtended root = SoftExtended::FromBits(static_cast<std::uint16_t>(kBias - 8000 + g.Below(16000)),
                                                       g.Significand() >> 32 << 32 | std::uint64_t{1} << 63);
      const SoftExtended square = FromHardware(ToHardware(root) * ToHardware(root));
      a = SoftExtended::FromBits(square.SignAndExponent(), square.Significand() + g.Below(3) - 1);
    } else if (g.OneIn(2)) {
      a = SoftExtended::FromBits(a.SignAndExponent() & 0x7FFF, a.Significand());  // mostly positive
    }
    const SoftExtended mine = Sqrt(a);
    const SoftExtended theirs = FromHardware(HardwareSqrt(ToHardware(a)));
    if (SameBits(mine, theirs)) return std::nullopt;
    return "square root of " + Show(a) + ": " + Show(mine) + ", the x87 " + Show(theirs);
  });
  EXPECT_FALSE(failure) << *failure;
}

// All six comparisons and the sign flip on each pair, equal and opposite zeros included.
TEST(SoftExtended, ComparesAndNegatesAsTheX87) {
  const auto failure = FirstFailure(6, [](OperandGenerator& g) -> std::optional<std::string> {
    auto [a, b] = g.NextPairForSum();
    if (g.OneIn(8)) b = g.OneIn(2) ? a : -a;
    const long double x = ToHardware(a), y = ToHardware(b);
    const bool mine[6] = {a == b, a != b, a < b, a <= b, a > b, a >= b};
    const bool theirs[6] = {x == y, x != y, x < y, x <= y, x > y, x >= y};
    if (std::memcmp(mine, theirs, sizeof mine) != 0)
      return "comparisons of " + Show(a) + " and " + Show(b) + " (== != < <= > >=): " + std::to_string(mine[0]) +
             std::to_string(mine[1]) + std::to_string(mine[2]) + std::to_string(mine[3]) + std::to_string(mine[4]) +
             std::to_string(mine[5]) + ", the x87 " + std::to_string(theirs[0]) + std::to_string(theirs[1]) +
             std::to_string(theirs[2]) + std::to_string(theirs[3]) + std::to_string(theirs[4]) + std::to_string(theirs[5]);
    if (!SameBits(-a, FromHardware(-x))) return "negation of " + Show(a) + ": " + Show(-a);
    return std::nullopt;
  });
  EXPECT_FALSE(failure) << *failure;
}

// Any double bit pattern (denormals, NaNs with payloads, signalling ones) and any int.
TEST(SoftExtended, ConvertsFromDoubleAndIntAsTheX87) {
  const auto failure = FirstFailure(7, [](OperandGenerator& g) -> std::optional<std::string> {
    const double d = std::bit_cast<double>(g.Bits());
    const SoftExtended fromDouble = d;
    if (!SameBits(fromDouble, FromHardware(static_cast<long double>(d))))
      return "conversion of the double " + Show(d) + ": " + Show(fromDouble);
    const int edges[] = {0, 1, -1, INT_MAX, INT_MIN};
    const int i = g.OneIn(64) ? edges[g.Below(5)] : static_cast<int>(static_cast<std::uint32_t>(g.Bits()));
    const SoftExtended fromInt = i;
    if (!SameBits(fromInt, FromHardware(static_cast<long double>(i))))
      return "conversion of the int " + std::to_string(i) + ": " + Show(fromInt);
    return std::nullopt;
  });
  EXPECT_FALSE(failure) << *failure;
}

// Besides any operand, values around the double's denormal and overflow thresholds.
TEST(SoftExtended, ConvertsToDoubleAsTheX87) {
  const auto failure = FirstFailure(8, [](OperandGenerator& g) -> std::optional<std::string> {
    const SoftExtended a = g.OneIn(3) ? g.Normal(kBias + (g.OneIn(2) ? -1022 : 1023) + static_cast<int>(g.Below(121)) - 60)
                                      : g.NextOperand();
    const double mine = static_cast<double>(a);
    const double theirs = static_cast<double>(ToHardware(a));
    if (std::memcmp(&mine, &theirs, sizeof mine) == 0) return std::nullopt;
    return "conversion to double of " + Show(a) + ": " + Show(mine) + ", the x87 " + Show(theirs);
  });
  EXPECT_FALSE(failure) << *failure;
}

// Besides any operand, halves k + 1/2 and their neighbours, up to and beyond the int range.
TEST(SoftExtended, RoundsToIntAsTheX87) {
  const auto failure = FirstFailure(9, [](OperandGenerator& g) -> std::optional<std::string> {
    SoftExtended a = g.NextOperand();
    if (!g.OneIn(3)) {
      const auto whole = static_cast<std::int64_t>(g.Bits() >> (g.OneIn(4) ? 30 : 32 + g.Below(31))) *
                         (g.OneIn(2) ? 1 : -1);
      const SoftExtended half = SoftExtended(static_cast<double>(whole)) + SoftExtended(0.5);
      a = SoftExtended::FromBits(half.SignAndExponent(), half.Significand() + g.Below(3) - 1);
    }
    const int mine = RoundHalfEven(a);
    const int theirs = HardwareRoundHalfEven(ToHardware(a));
    if (mine == theirs) return std::nullopt;
    return "rounding to int of " + Show(a) + ": " + std::to_string(mine) + ", the x87 " + std::to_string(theirs);
  });
  EXPECT_FALSE(failure) << *failure;
}

// The conversions to and from the long double type itself, which on x86 is this format.
TEST(SoftExtended, PassesThroughTheX87LongDoubleUnchanged) {
  OperandGenerator g(10);
  for (int n = 0; n < 100000; ++n) {
    const SoftExtended a = g.NextOperand();
    ASSERT_TRUE(SameBits(SoftExtended::FromLongDouble(ToHardware(a)), a)) << Show(a);
    ASSERT_TRUE(SameBits(FromHardware(static_cast<long double>(a)), a)) << Show(a);
  }
}

}  // namespace
}  // namespace extended_testing
