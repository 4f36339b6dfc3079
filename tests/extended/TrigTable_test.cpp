// The committed sine and cosine table against the x87 build's own functions, entry by entry.
#include "model/TrigTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>

#include "ExtendedOperands.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace extended_testing {
namespace {

// What the generator computes and what the program drew with before the table: std::cos and
// std::sin of long double, through a volatile so that nothing is folded at compile time.
TEST(TrigTable, MatchesTheHardwareFunctionsBitForBit) {
  const std::vector<double> angles = model::TabulatedAngles();
  const auto table = model::TrigTable();
  ASSERT_EQ(table.size(), angles.size());
  for (std::size_t n = 0; n < angles.size(); ++n) {
    const model::TrigEntry& entry = table[n];
    ASSERT_EQ(std::bit_cast<std::uint64_t>(entry.angle), std::bit_cast<std::uint64_t>(angles[n])) << n;
    volatile long double argument = angles[n];
    const SoftExtended cosine = FromHardware(std::cos(argument)), sine = FromHardware(std::sin(argument));
    ASSERT_TRUE(SameBits(cosine, SoftExtended::FromBits(entry.cosSignAndExponent, entry.cosSignificand)))
        << "cos " << Show(angles[n]);
    ASSERT_TRUE(SameBits(sine, SoftExtended::FromBits(entry.sinSignAndExponent, entry.sinSignificand)))
        << "sin " << Show(angles[n]);
  }
}

// 3601 tenths of a degree from -180 to 180 degrees (the inclination and node angles are
// among them) and 1257 samples, of which only E = 0 is also a slider angle.
TEST(TrigTable, HoldsEveryAngleOfTheSlidersAndTheSamplesOnce) {
  const std::vector<double> angles = model::TabulatedAngles();
  EXPECT_EQ(angles.size(), 4857u);
  EXPECT_EQ(std::adjacent_find(angles.begin(), angles.end(), [](double a, double b) { return a >= b; }), angles.end());
  const std::set<double> all(angles.begin(), angles.end());
  for (int position = -1800; position <= 1800; ++position)
    ASSERT_TRUE(all.count(model::TenthsOfDegreeToRadians(position))) << position;
  for (const double E : model::SampledEccentricAnomalies().samples) ASSERT_TRUE(all.count(E)) << E;
  // The elements store exactly these angles.
  const model::TOrbitElements tip = model::ElementsFromPositions({591, 270, 3292, 1363, 454});
  for (const double angle : {tip.PeriastronAngle, tip.Inclination, tip.NodeAngle}) EXPECT_TRUE(model::FindTrigEntry(angle));
}

// Cos and Sin look up the exact double: -0 and a neighbour one unit in the last place away
// are other arguments, which our own function answers (ExtendedMath.h); for this neighbour
// the library's cosl is correctly rounded too, and so gives the same bits.
TEST(TrigTable, LooksUpOnlyTheExactAngle) {
  ASSERT_TRUE(model::FindTrigEntry(0.0));
  EXPECT_FALSE(model::FindTrigEntry(-0.0));
  EXPECT_TRUE(std::signbit(static_cast<long double>(model::Sin(-0.0))));
  const double quarter = model::TenthsOfDegreeToRadians(900);
  ASSERT_TRUE(model::FindTrigEntry(quarter));
  const double beside = std::nextafter(quarter, 2.0);
  EXPECT_FALSE(model::FindTrigEntry(beside));
  volatile long double argument = beside;
  EXPECT_TRUE(SameBits(FromHardware(static_cast<long double>(model::Cos(beside))), FromHardware(std::cos(argument))));
  EXPECT_FALSE(model::FindTrigEntry(std::nan("")));
}

}  // namespace
}  // namespace extended_testing
