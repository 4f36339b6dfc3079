// Slider positions to elements and edit texts, against the program's documented worked values.
#include "model/OrbitElements.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/Projection.h"

namespace model {
namespace {

struct ElementsCase {
  const char* name;
  SliderPositions positions;
  TOrbitElements elements;  // e, a, b, periastron, inclination, node
  ElementTexts germanTexts;
};

// Values: the documented table of stored doubles (shortest round-trip form) and the texts
// under German regional settings.
const ElementsCase kElementsCases[] = {
    {"design", {591, 270, 0, 550, 0},
     {0.591, 2.7, 2.1780132024393244, 3.141592653589793, 0.9599310885968813, 0},
     {"0,591", "2,7", "0", "55", "0"}},
    {"designAfterNodePreset", {591, 270, 0, 550, 454},
     {0.591, 2.7, 2.1780132024393244, 3.141592653589793, 0.9599310885968813, 0.7923794804054256},
     {"0,591", "2,7", "0", "55", "45,4"}},
    {"designAfterInclinationNull", {591, 270, 0, 0, 0},
     {0.591, 2.7, 2.1780132024393244, 3.141592653589793, 0, 0},
     {"0,591", "2,7", "0", "0", "0"}},
    {"tipFit", {591, 270, 3292, 1363, 454},
     {0.591, 2.7, 2.1780132024393244, -2.6040312439755398, 2.378883770468271, 0.7923794804054256},
     {"0,591", "2,7", "329,2", "136,3", "45,4"}},
    {"allMinima", {0, 10, 0, 0, -900},
     {0, 0.1, 0.1, 3.141592653589793, 0, -1.5707963267948966},
     {"0", "0,1", "0", "0", "-90"}},
    {"allMaxima", {1000, 550, 3600, 1800, 900},
     {1, 5.5, 0, -3.141592653589793, 3.141592653589793, 1.5707963267948966},
     {"1", "5,5", "360", "180", "90"}},
    {"periastronAt180", {591, 270, 1800, 550, 0},
     {0.591, 2.7, 2.1780132024393244, 0, 0.9599310885968813, 0},
     {"0,591", "2,7", "180", "55", "0"}},
    {"nodeMinusOneTenth", {591, 270, 0, 550, -1},
     {0.591, 2.7, 2.1780132024393244, 3.141592653589793, 0.9599310885968813, -0.0017453292519943296},
     {"0,591", "2,7", "0", "55", "-0,1"}},
};

TEST(ElementsFromPositions, MatchesTheWorkedValuesToTheLastBit) {
  for (const auto& c : kElementsCases) {
    SCOPED_TRACE(c.name);
    const TOrbitElements elements = ElementsFromPositions(c.positions);
    EXPECT_EQ(elements.Eccentricity, c.elements.Eccentricity);
    EXPECT_EQ(elements.SemiMajorAxis, c.elements.SemiMajorAxis);
    EXPECT_EQ(elements.SemiMinorAxis, c.elements.SemiMinorAxis);
    EXPECT_EQ(elements.PeriastronAngle, c.elements.PeriastronAngle);
    EXPECT_EQ(elements.Inclination, c.elements.Inclination);
    EXPECT_EQ(elements.NodeAngle, c.elements.NodeAngle);
    EXPECT_EQ(ElementTextsFor(c.positions, elements, ','), c.germanTexts);
  }
}

// Only extended intermediates give these last bits; a computation held in doubles gives
// 0.005235987755982988, 0.010471975511965976 and 3.1398473243377985.
TEST(ElementsFromPositions, FormsTheAnglesInExtendedPrecision) {
  SliderPositions p = kDesignPositions;
  p.Inclination = 3;
  EXPECT_EQ(ElementsFromPositions(p).Inclination, 0.005235987755982989);
  p.Inclination = 6;
  EXPECT_EQ(ElementsFromPositions(p).Inclination, 0.010471975511965978);
  p.PeriastronAngle = 1;
  EXPECT_EQ(ElementsFromPositions(p).PeriastronAngle, 3.139847324337799);
}

TEST(ElementsFromPositions, DerivesTheSemiMinorAxisExactlyAtTheEccentricityEnds) {
  for (int a = kSliderRanges[1].Min; a <= kSliderRanges[1].Max; ++a) {
    const TOrbitElements circle = ElementsFromPositions({0, a, 0, 550, 0});
    EXPECT_EQ(circle.SemiMinorAxis, circle.SemiMajorAxis) << "a position " << a;
    const TOrbitElements line = ElementsFromPositions({1000, a, 0, 550, 0});
    EXPECT_EQ(line.SemiMinorAxis, 0.0) << "a position " << a;
  }
}

TEST(ElementsFromPositions, StaysFiniteAndInRangeOverEveryPosition) {
  for (std::size_t slider = 0; slider < kSliderCount; ++slider) {
    for (int position = kSliderRanges[slider].Min; position <= kSliderRanges[slider].Max; ++position) {
      auto values = AsArray(kDesignPositions);
      values[slider] = position;
      const TOrbitElements el = ElementsFromPositions(FromArray(values));
      ASSERT_TRUE(std::isfinite(el.SemiMinorAxis));
      ASSERT_LE(el.SemiMinorAxis, el.SemiMajorAxis);
      ASSERT_LE(std::fabs(el.PeriastronAngle), 3.141592653589793);
      ASSERT_LE(std::fabs(el.NodeAngle), 1.5707963267948966);
    }
  }
}

TEST(ElementTextsFor, UsesTheGivenDecimalSeparator) {
  const SliderPositions design = kDesignPositions;
  EXPECT_EQ(ElementTextsFor(design, ElementsFromPositions(design), '.'),
            (ElementTexts{"0.591", "2.7", "0", "55", "0"}));
  const SliderPositions tip{591, 270, 3292, 1363, 454};
  EXPECT_EQ(ElementTextsFor(tip, ElementsFromPositions(tip), '.'),
            (ElementTexts{"0.591", "2.7", "329.2", "136.3", "45.4"}));
}

// Every text is the exact decimal value of position / 1000, / 100 or / 10, trailing zeros dropped.
TEST(ElementTextsFor, ShowsTheExactDecimalOfEveryPosition) {
  const auto exactDecimal = [](int position, int places) {
    std::string digits = std::to_string(std::abs(position));
    if (digits.size() <= static_cast<std::size_t>(places))
      digits.insert(0, places + 1 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - places) + "," + digits.substr(digits.size() - places);
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
    return (position < 0 ? "-" : "") + text;
  };
  const int places[kSliderCount] = {3, 2, 1, 1, 1};
  for (std::size_t slider = 0; slider < kSliderCount; ++slider) {
    for (int position = kSliderRanges[slider].Min; position <= kSliderRanges[slider].Max; ++position) {
      auto values = AsArray(kDesignPositions);
      values[slider] = position;
      const SliderPositions p = FromArray(values);
      const ElementTexts texts = ElementTextsFor(p, ElementsFromPositions(p), ',');
      ASSERT_EQ(texts[slider], exactDecimal(position, places[slider])) << "slider " << slider + 1;
    }
  }
}

// Every refresh reads the elements twice with a composition between the reads, whose pixels
// are rounded by x87 integer stores. A store that leaves the x87 unit otherwise than it found
// it shows here: with a wrong clobber the register stack is off by one and the composition's
// pixels go wrong; a rounding mode left changed makes the second read differ from the first.
TEST(ElementsFromPositions, GivesTheSameValuesWhenReadAgainAfterAComposition) {
  const SliderPositions tip{591, 270, 3292, 1363, 454};
  const TOrbitElements first = ElementsFromPositions(tip);
  const OrbitPixels pixels = ComputeOrbitPixels(first);
  const TOrbitElements second = ElementsFromPositions(tip);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second.PeriastronAngle, -2.6040312439755398);
  EXPECT_EQ(pixels.start, (Pixel{612, 347}));
  EXPECT_EQ(pixels.centre, (Pixel{753, 404}));
}

}  // namespace
}  // namespace model
