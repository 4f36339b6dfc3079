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

// Table angles from the table in both; other angles from the library, which on x86 is the
// x87 build's own function in both.
TEST(SameResults, CosAndSinOfAnyAngle) {
  OperandGenerator g(14);
  for (int n = 0; n < 100000; ++n) {
    const double angle = g.OneIn(2) ? static_cast<double>(g.ProgramValue()) : std::bit_cast<double>(g.Bits());
    ASSERT_EQ(kX87Build.cos(angle), kSoftBuild.cos(angle)) << Show(angle);
    ASSERT_EQ(kX87Build.sin(angle), kSoftBuild.sin(angle)) << Show(angle);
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
