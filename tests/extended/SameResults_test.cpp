// The x87 build and the software build of the model and the chart side by side: the same bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ArithmeticBuild.h"
#include "ExtendedOperands.h"

namespace extended_testing {
namespace {

using model::kDesignPositions;
using model::kSliderCount;
using model::kSliderRanges;
using model::SliderPositions;

SliderPositions WithPosition(std::size_t slider, int position) {
  auto values = model::AsArray(kDesignPositions);
  values[slider] = position;
  return model::FromArray(values);
}

TEST(SameResults, ConstantsHaveTheSameBits) {
  EXPECT_EQ(kX87Build.pi(), kSoftBuild.pi());
  EXPECT_EQ(kX87Build.eccentricAnomalyStep(), kSoftBuild.eccentricAnomalyStep());
}

// Every position of each slider with the others at their design values.
TEST(SameResults, ElementsAndTextsForEveryPositionOfEachSlider) {
  for (std::size_t slider = 0; slider < kSliderCount; ++slider) {
    for (int position = kSliderRanges[slider].Min; position <= kSliderRanges[slider].Max; ++position) {
      const SliderPositions p = WithPosition(slider, position);
      for (const char separator : {',', '.'})
        ASSERT_EQ(kX87Build.elementsAndTexts(p, separator), kSoftBuild.elementsAndTexts(p, separator))
            << "slider " << slider + 1 << " at " << position;
    }
  }
}

TEST(SameResults, OrbitPixelsAndFrameForEveryPositionOfEachSlider) {
  for (std::size_t slider = 0; slider < kSliderCount; ++slider) {
    for (int position = kSliderRanges[slider].Min; position <= kSliderRanges[slider].Max; ++position) {
      const SliderPositions p = WithPosition(slider, position);
      ASSERT_EQ(kX87Build.orbitAndFrame(p), kSoftBuild.orbitAndFrame(p)) << "slider " << slider + 1 << " at " << position;
    }
  }
}

// Whole charts for random positions of all five sliders, with each of the four check states,
// composed one after the other on one chart in each build: 500 tuples, 20 under the sanitizers.
TEST(SameResults, ChartsForRandomPositionsAndEveryCheckState) {
  OperandGenerator g(13);
  const int tuples = OperandsPerOperation() >= 100000000 ? 500 : 20;
  for (int n = 0; n < tuples; ++n) {
    std::array<int, kSliderCount> values{};
    for (std::size_t slider = 0; slider < kSliderCount; ++slider)
      values[slider] = kSliderRanges[slider].Min +
                       static_cast<int>(g.Below(static_cast<std::uint64_t>(kSliderRanges[slider].Max - kSliderRanges[slider].Min + 1)));
    const SliderPositions p = model::FromArray(values);
    for (const bool modelOn : {true, false})
      for (const bool overlayOn : {true, false})
        ASSERT_TRUE(std::ranges::equal(kX87Build.chart(p, modelOn, overlayOn), kSoftBuild.chart(p, modelOn, overlayOn)))
            << p.Eccentricity << "," << p.SemiMajorAxis << "," << p.PeriastronAngle << "," << p.Inclination << ","
            << p.NodeAngle << " model " << modelOn << " overlay " << overlayOn;
  }
}

// Table angles from the table in both; other angles from our own function in both.
TEST(SameResults, CosAndSinOfAnyAngle) {
  OperandGenerator g(14);
  for (int n = 0; n < 100000; ++n) {
    const double angle = g.OneIn(2) ? static_cast<double>(g.ProgramValue()) : std::bit_cast<double>(g.Bits());
    ASSERT_EQ(kX87Build.cos(angle), kSoftBuild.cos(angle)) << Show(angle);
    ASSERT_EQ(kX87Build.sin(angle), kSoftBuild.sin(angle)) << Show(angle);
  }
}

// A value for our own functions: the program's kind, any magnitude, or a special one (zeros,
// infinities, NaNs, denormals); not the encodings the x87 refuses, which no operation makes.
SoftExtended FunctionArgument(OperandGenerator& g) {
  switch (g.Below(4)) {
    case 0: return g.ProgramValue();
    case 1: return g.Normal(kBias - 70 + static_cast<int>(g.Below(141)));
    case 2: return g.Normal(1 + static_cast<int>(g.Below(0x7FFE)));
    default: {
      const std::uint16_t sign = g.OneIn(2) ? 0x8000 : 0;
      switch (g.Below(4)) {
        case 0: return SoftExtended::FromBits(sign, 0);
        case 1: return SoftExtended::FromBits(sign | 0x7FFF, std::uint64_t{1} << 63);
        case 2: return SoftExtended::FromBits(sign | 0x7FFF, std::uint64_t{3} << 62 | (g.Bits() >> 2));
        default: return SoftExtended::FromBits(sign, g.Bits() >> (1 + g.Below(63)));
      }
    }
  }
}

TEST(SameResults, OwnFunctionsOfAnyArgument) {
  OperandGenerator g(16);
  for (int n = 0; n < 100000; ++n) {
    const SoftExtended a = FunctionArgument(g), b = FunctionArgument(g);
    const ExtendedBits x{a.SignAndExponent(), a.Significand()}, y{b.SignAndExponent(), b.Significand()};
    ASSERT_EQ(kX87Build.correctlyRoundedCos(x), kSoftBuild.correctlyRoundedCos(x)) << Show(a);
    ASSERT_EQ(kX87Build.correctlyRoundedSin(x), kSoftBuild.correctlyRoundedSin(x)) << Show(a);
    ASSERT_EQ(kX87Build.atan2(x, y), kSoftBuild.atan2(x, y)) << Show(a) << ", " << Show(b);
    ASSERT_EQ(kX87Build.hypot(x, y), kSoftBuild.hypot(x, y)) << Show(a) << ", " << Show(b);
    ASSERT_EQ(kX87Build.acos(x), kSoftBuild.acos(x)) << Show(a);
    const double da = g.OneIn(2) ? static_cast<double>(a) : std::bit_cast<double>(g.Bits());
    const double db = g.OneIn(2) ? static_cast<double>(b) : std::bit_cast<double>(g.Bits());
    const std::array<double, 4> hardware = kX87Build.functionsOfDoubles(da, db);
    const std::array<double, 4> software = kSoftBuild.functionsOfDoubles(da, db);
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(std::bit_cast<std::uint64_t>(hardware[k]), std::bit_cast<std::uint64_t>(software[k]))
          << "function " << k << " of " << Show(da) << ", " << Show(db);
  }
}

// The texts of any finite value, not only of the sliders' quotients.
TEST(SameResults, GeneralFormatOfAnyValue) {
  OperandGenerator g(15);
  for (int n = 0; n < 100000; ++n) {
    const SoftExtended value = g.OneIn(2) ? g.ProgramValue() : g.Normal(kBias - 80 + static_cast<int>(g.Below(161)));
    const ExtendedBits bits{value.SignAndExponent(), value.Significand()};
    ASSERT_EQ(kX87Build.formatGeneral(bits), kSoftBuild.formatGeneral(bits)) << Show(value);
  }
}

}  // namespace
}  // namespace extended_testing
