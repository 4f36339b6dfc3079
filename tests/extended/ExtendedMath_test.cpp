// Our own functions are correctly rounded: against binary128 (libquadmath), rounded once to the format.
#include "model/ExtendedMath.h"

#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <functional>

#include "ExtendedOperands.h"

namespace extended_testing {
namespace {

// binary128 carries 113 bits: its result, rounded to 64, is the correctly rounded value unless
// the exact one lies within about 2^-112 of a midpoint, which random arguments do not meet.
// The build's functions (the x87's, or in a software build the software's) are held to these
// values; SameResults shows the two arithmetics give the same bits.
int Arguments() {
  return OperandsPerOperation() >= 100000000 ? 300000 : 3000;
}

// Angles as the teacher's computations meet them, and values of every magnitude up to the
// largest, whose reduction needs all the bits of 2/pi.
long double Argument(Random& random) {
  const auto fraction = static_cast<long double>(random.Bits() >> 1) / 9223372036854775808.0L;  // [0, 1)
  const long double sign = random.Below(2) ? -1 : 1;
  switch (random.Below(4)) {
    case 0: return sign * 8 * fraction;
    case 1: return sign * std::ldexp(1 + fraction, static_cast<int>(random.Below(161)) - 80);
    case 2: return sign * std::ldexp(1 + fraction, static_cast<int>(random.Below(16383)));
    default: return ToHardware(SoftExtended::FromBits(static_cast<std::uint16_t>((random.Bits() & 0x7FFF) | 1),
                                                      random.Bits() | std::uint64_t{1} << 63));
  }
}

// The build's extended type from the hardware's value and back: the two are the same type in
// the x87 build, and the same bits in a software build (-DVORKAN_SOFT_EXTENDED=ON).
model::Extended ToModel(long double x) {
#if VORKAN_SOFT_EXTENDED
  return FromHardware(x);
#else
  return x;
#endif
}

long double FromModel(model::Extended x) {
  return static_cast<long double>(x);
}

std::string Show(long double x) {
  return extended_testing::Show(FromHardware(x));
}

bool SameValue(long double a, long double b) {
  return SameBits(FromHardware(a), FromHardware(b)) || (std::isnan(a) && std::isnan(b));
}

void ExpectCorrectlyRounded(const char* name, std::uint64_t seed,
                            const std::function<long double(long double, long double)>& ours,
                            const std::function<__float128(__float128, __float128)>& exact) {
  Random random(seed);
  for (int n = 0; n < Arguments(); ++n) {
    const long double a = Argument(random), b = Argument(random);
    const long double expected = static_cast<long double>(exact(a, b));
    ASSERT_TRUE(SameValue(ours(a, b), expected)) << name << " of " << Show(a) << ", " << Show(b) << ": "
                                                 << Show(ours(a, b)) << " instead of " << Show(expected);
  }
}

TEST(ExtendedMath, CosAndSinAreCorrectlyRounded) {
  ExpectCorrectlyRounded(
      "cos", 21, [](long double a, long double) { return FromModel(model::CorrectlyRoundedCos(ToModel(a))); },
      [](__float128 a, __float128) { return cosq(a); });
  ExpectCorrectlyRounded(
      "sin", 22, [](long double a, long double) { return FromModel(model::CorrectlyRoundedSin(ToModel(a))); },
      [](__float128 a, __float128) { return sinq(a); });
}

TEST(ExtendedMath, Atan2HypotAndAcosAreCorrectlyRounded) {
  ExpectCorrectlyRounded(
      "atan2", 23, [](long double y, long double x) { return FromModel(model::Atan2(ToModel(y), ToModel(x))); },
      [](__float128 y, __float128 x) { return atan2q(y, x); });
  ExpectCorrectlyRounded(
      "hypot", 24, [](long double x, long double y) { return FromModel(model::Hypot(ToModel(x), ToModel(y))); },
      [](__float128 x, __float128 y) { return hypotq(x, y); });
  // Acos of values in -1..1: the fraction part of an argument.
  ExpectCorrectlyRounded(
      "acos", 25, [](long double x, long double) { return FromModel(model::Acos(ToModel(std::fmod(x, 1.0L)))); },
      [](__float128 x, __float128) { return acosq(fmodq(x, 1)); });
}

// The functions of doubles round once, from the exact value to the nearest double.
TEST(ExtendedMath, FunctionsOfDoublesAreCorrectlyRounded) {
  Random random(26);
  for (int n = 0; n < Arguments(); ++n) {
    const auto a = static_cast<double>(Argument(random)), b = static_cast<double>(Argument(random));
    if (!std::isfinite(a) || !std::isfinite(b)) continue;  // beyond the double range
    SCOPED_TRACE(Show(a) + ", " + Show(b));
    ASSERT_EQ(model::CosOfDouble(a), static_cast<double>(cosq(a)));
    ASSERT_EQ(model::SinOfDouble(a), static_cast<double>(sinq(a)));
    ASSERT_EQ(model::Atan2OfDoubles(a, b), static_cast<double>(atan2q(a, b)));
    ASSERT_EQ(model::HypotOfDoubles(a, b), static_cast<double>(hypotq(a, b)));
  }
}

}  // namespace
}  // namespace extended_testing
