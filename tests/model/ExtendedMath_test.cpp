// Our own hypot, atan2, acos, cosine and sine: exact values, the special cases of C's, huge angles.
#include "model/ExtendedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "model/OrbitElements.h"
#include "model/TrigTable.h"

namespace model {
namespace {

struct Bits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  friend bool operator==(const Bits&, const Bits&) = default;
};

Bits BitsOf(Extended x) { return {SignAndExponentOf(x), SignificandOf(x)}; }
Extended FromBits(Bits b) { return ExtendedFromBits(b.signAndExponent, b.significand); }

void PrintTo(const Bits& b, std::ostream* out) {
  char text[40];
  std::snprintf(text, sizeof text, "{0x%04X, 0x%016llX}", b.signAndExponent,
                static_cast<unsigned long long>(b.significand));
  *out << text;
}

bool IsNaN(Extended x) { return x != x; }

constexpr Bits kQuarterPi{0x3FFE, 0xC90FDAA22168C235u};
constexpr Bits kHalfPi{0x3FFF, 0xC90FDAA22168C235u};
constexpr Bits kThreeQuarterPi{0x4000, 0x96CBE3F9990E91A8u};
constexpr Bits kPiBits{0x4000, 0xC90FDAA22168C235u};
constexpr Bits kLargestFinite{0x7FFE, 0xFFFFFFFFFFFFFFFFu};
const Extended kInfinity = ExtendedFromBits(0x7FFF, 0x8000000000000000u);

Bits Negative(Bits b) { return {static_cast<std::uint16_t>(b.signAndExponent ^ 0x8000u), b.significand}; }

struct Case {
  const char* name;
  Bits argument;
  Bits cos, sin;
};

// Values: the exact cosine and sine rounded to the format by mpmath at 400 bits. 10^22 is the
// classic test of an argument reduction; the largest finite value needs all 16,640 bits of 2/pi.
const Case kTrigCases[] = {
    {"half", {0x3FFE, 0x8000000000000000u}, {0x3FFE, 0xE0A94032DBEA7CEEu}, {0x3FFD, 0xF57743A2582F7F44u}},
    {"hundred", {0x4005, 0xC800000000000000u}, {0x3FFE, 0xDCC0EDFB32FEFB20u}, {0xBFFE, 0x81A12DBC626DC038u}},
    {"tenToThe22", {0x4048, 0x878678326EAC9000u}, {0x3FFE, 0x85F167780E479C9Au}, {0xBFFE, 0xDA29D5BB5F9CB87Du}},
    {"largestFinite", kLargestFinite, {0xBFFC, 0x800BBD0061D4F543u}, {0x3FFE, 0xFDFD9D4B6D0E5F7Cu}},
};

TEST(CorrectlyRoundedCosAndSin, AreTheExactValuesRounded) {
  for (const Case& c : kTrigCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BitsOf(CorrectlyRoundedCos(FromBits(c.argument))), c.cos);
    EXPECT_EQ(BitsOf(CorrectlyRoundedSin(FromBits(c.argument))), c.sin);
    // Cosine is even, sine odd.
    EXPECT_EQ(BitsOf(CorrectlyRoundedCos(FromBits(Negative(c.argument)))), c.cos);
    EXPECT_EQ(BitsOf(CorrectlyRoundedSin(FromBits(Negative(c.argument)))), Negative(c.sin));
  }
}

TEST(CorrectlyRoundedCosAndSin, KeepTheSignOfZeroAndGiveNaNForInfinities) {
  EXPECT_EQ(BitsOf(CorrectlyRoundedSin(Extended(-0.0))), (Bits{0x8000, 0}));
  EXPECT_EQ(BitsOf(CorrectlyRoundedSin(Extended(0.0))), (Bits{0, 0}));
  EXPECT_EQ(CorrectlyRoundedCos(Extended(-0.0)), 1);
  // A value too small to change cos or sin: sin x = x, cos x = 1.
  const Extended tiny = ExtendedFromBits(0x3F00, 0xA000000000000001u);
  EXPECT_EQ(BitsOf(CorrectlyRoundedSin(tiny)), BitsOf(tiny));
  EXPECT_EQ(CorrectlyRoundedCos(tiny), 1);
  EXPECT_TRUE(IsNaN(CorrectlyRoundedCos(kInfinity)));
  EXPECT_TRUE(IsNaN(CorrectlyRoundedSin(-kInfinity)));
  EXPECT_TRUE(IsNaN(CorrectlyRoundedCos(kInfinity - kInfinity)));
}

// The program's Cos and Sin take the table's value for its own angles, whichever type the
// angle comes in, and our function for any other.
TEST(ProgramCosAndSin, UseTheTableForItsAnglesAndOurFunctionElsewhere) {
  for (const TrigEntry& entry : TrigTable()) {
    const Bits cos{entry.cosSignAndExponent, entry.cosSignificand};
    const Bits sin{entry.sinSignAndExponent, entry.sinSignificand};
    ASSERT_EQ(BitsOf(Cos(entry.angle)), cos) << entry.angle;
    ASSERT_EQ(BitsOf(Cos(Extended(entry.angle))), cos) << entry.angle;
    ASSERT_EQ(BitsOf(Sin(Extended(entry.angle))), sin) << entry.angle;
  }
  const double beside = std::nextafter(TenthsOfDegreeToRadians(900), 2.0);
  EXPECT_EQ(BitsOf(Cos(beside)), BitsOf(CorrectlyRoundedCos(beside)));
  const Extended between = Extended(beside) + ExtendedFromBits(0x3F00, 0x8000000000000000u);
  EXPECT_EQ(BitsOf(Sin(between)), BitsOf(CorrectlyRoundedSin(between)));
}

TEST(Atan2, IsTheExactAngleRounded) {
  struct Atan2Case {
    const char* name;
    Extended y, x;
    Bits angle;
  };
  // Values: mpmath's atan2 at 400 bits, rounded to the format.
  const Atan2Case cases[] = {
      {"firstDiagonal", 1, 1, kQuarterPi},
      {"secondDiagonal", 1, -1, kThreeQuarterPi},
      {"thirdQuadrant", -2, -3, {0xC000, 0xA36E04F614A1975Bu}},
      {"smallAngle", 0.3, 0.7, {0x3FFD, 0xCF4DF9E906E3880Au}},
      {"hugeOperands", FromBits(kLargestFinite), FromBits(kLargestFinite), kQuarterPi},
  };
  for (const Atan2Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BitsOf(Atan2(c.y, c.x)), c.angle);
    EXPECT_EQ(BitsOf(Atan2(-c.y, c.x)), Negative(c.angle));
  }
}

// C's atan2: signed zeros pick the side, infinities give the multiples of pi/4.
TEST(Atan2, HasTheSpecialCasesOfC) {
  const Extended zero = 0.0, minusZero = -0.0;
  struct Special {
    Extended y, x;
    Bits angle;
  };
  const Special cases[] = {
      {zero, zero, {0, 0}},
      {minusZero, zero, {0x8000, 0}},
      {zero, minusZero, kPiBits},
      {minusZero, minusZero, Negative(kPiBits)},
      {zero, -1, kPiBits},
      {minusZero, -1, Negative(kPiBits)},
      {1, zero, kHalfPi},
      {-1, minusZero, Negative(kHalfPi)},
      {kInfinity, kInfinity, kQuarterPi},
      {kInfinity, -kInfinity, kThreeQuarterPi},
      {-kInfinity, -kInfinity, Negative(kThreeQuarterPi)},
      {1, kInfinity, {0, 0}},
      {1, -kInfinity, kPiBits},
      {kInfinity, 1, kHalfPi},
  };
  for (const Special& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.y));
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(BitsOf(Atan2(c.y, c.x)), c.angle);
  }
  EXPECT_TRUE(IsNaN(Atan2(kInfinity - kInfinity, 1)));
}

TEST(Acos, IsTheExactAngleRounded) {
  EXPECT_EQ(Acos(1), 0);
  EXPECT_EQ(BitsOf(Acos(-1)), kPiBits);
  EXPECT_EQ(BitsOf(Acos(0)), kHalfPi);
  EXPECT_EQ(BitsOf(Acos(0.5)), (Bits{0x3FFF, 0x860A91C16B9B2C23u}));  // pi/3
  EXPECT_EQ(BitsOf(Acos(0.1)), (Bits{0x3FFF, 0xBC3D91671FAC8021u}));
  EXPECT_TRUE(IsNaN(Acos(ExtendedFromBits(0x3FFF, 0x8000000000000001u))));  // just above 1
  EXPECT_TRUE(IsNaN(Acos(-2)));
}

TEST(Hypot, NeitherOverflowsNorUnderflowsInBetween) {
  EXPECT_EQ(Hypot(3, 4), 5);
  EXPECT_EQ(Hypot(-3, -4), 5);
  EXPECT_EQ(BitsOf(Hypot(1, 1)), (Bits{0x3FFF, 0xB504F333F9DE6484u}));  // sqrt 2
  // 10^4000 sqrt 2: the squares alone would overflow.
  const Extended large = ExtendedFromBits(0x73E6, 0xD1BA8323FE558C61u);
  EXPECT_EQ(BitsOf(Hypot(large, large)), (Bits{0x73E7, 0x944CECE11EBA5BD3u}));
  const Extended small = ExtendedFromBits(0x0100, 0xC000000000000000u);
  EXPECT_EQ(Hypot(small * 3, small * 4), small * 5);
  EXPECT_EQ(Hypot(kInfinity - kInfinity, -kInfinity), kInfinity);  // infinity even beside a NaN
  EXPECT_TRUE(IsNaN(Hypot(kInfinity - kInfinity, 1)));
}

TEST(Abs, ClearsTheSignBitOnly) {
  EXPECT_EQ(BitsOf(Abs(-0.0)), (Bits{0, 0}));
  EXPECT_EQ(BitsOf(Abs(FromBits(Negative(kLargestFinite)))), kLargestFinite);
  EXPECT_EQ(Abs(-2.5), 2.5);
}

TEST(FmaxAndFmin, LetANaNLose) {
  const Extended nan = kInfinity - kInfinity;
  EXPECT_EQ(Fmax(nan, 2), 2);
  EXPECT_EQ(Fmax(2, nan), 2);
  EXPECT_EQ(Fmin(nan, -2), -2);
  EXPECT_EQ(Fmax(1, 2), 2);
  EXPECT_EQ(Fmin(1, 2), 1);
}

// The functions of doubles round once: through the extended result they would round twice,
// and these arguments are where that gives the other neighbour. Values: mpmath at 300 bits.
TEST(FunctionsOfDoubles, RoundOnceToTheNearestDouble) {
  EXPECT_EQ(CosOfDouble(2.5908540481331928), -0.8521382299129644);
  EXPECT_NE(static_cast<double>(CorrectlyRoundedCos(2.5908540481331928)), -0.8521382299129644);
  EXPECT_EQ(Atan2OfDoubles(2.300388916979495, 1.0308862066535855), 1.1494939043388077);
  EXPECT_NE(static_cast<double>(Atan2(2.300388916979495, 1.0308862066535855)), 1.1494939043388077);
  EXPECT_EQ(CosOfDouble(1e22), 0.523214785395139);
  EXPECT_EQ(SinOfDouble(1e22), -0.8522008497671888);
  EXPECT_EQ(HypotOfDoubles(3, 4), 5);
  EXPECT_EQ(HypotOfDoubles(1e300, 1e300), 1.4142135623730952e300);
  EXPECT_EQ(SinOfDouble(-0.0), 0.0);
  EXPECT_TRUE(std::signbit(SinOfDouble(-0.0)));
  EXPECT_TRUE(std::isnan(CosOfDouble(std::numeric_limits<double>::infinity())));
}

}  // namespace
}  // namespace model
