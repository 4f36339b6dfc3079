// The twin: the same drawn ellipse run the other way, within the sliders' ranges.
#include "analysis/Twin.h"

#include <cmath>

#include <gtest/gtest.h>

#include "analysis/DerivedGeometry.h"
#include "model/OrbitElements.h"

namespace analysis {
namespace {

TEST(Twin, IsTheDocumentedPairAndItsOwnInverse) {
  struct Case {
    model::SliderPositions positions, twin;
  };
  // Values: the tip's fits and their twins as vorkan-chart --fit lists them; the ends of the
  // angle sliders.
  const Case cases[] = {
      {{591, 248, 3292, 1363, 454}, {591, 248, 308, 437, 454}},
      {{591, 502, 1492, 1363, 454}, {591, 502, 2108, 437, 454}},
      {{100, 300, 0, 0, -900}, {100, 300, 3600, 1800, -900}},
      {{100, 300, 3600, 1800, 900}, {100, 300, 0, 0, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(model::AsArray(c.positions)));
    EXPECT_EQ(Twin(c.positions), c.twin);
    EXPECT_EQ(Twin(Twin(c.positions)), c.positions);
  }
}

TEST(Twin, DrawsTheSameApparentEllipse) {
  const model::SliderPositions cases[] = {{591, 248, 3292, 1363, 454}, {300, 400, 123, 700, -450}, {850, 150, 3599, 1650, 850}};
  for (const model::SliderPositions& p : cases) {
    SCOPED_TRACE(::testing::PrintToString(model::AsArray(p)));
    const Ellipse a = ApparentEllipse(model::ElementsFromPositions(p));
    const Ellipse b = ApparentEllipse(model::ElementsFromPositions(Twin(p)));
    EXPECT_NEAR(a.centre.x, b.centre.x, 1e-9);
    EXPECT_NEAR(a.centre.y, b.centre.y, 1e-9);
    EXPECT_NEAR(a.semiMajor, b.semiMajor, 1e-9);
    EXPECT_NEAR(a.semiMinor, b.semiMinor, 1e-9);
    EXPECT_NEAR(std::remainder(a.directionDegrees - b.directionDegrees, 180.0), 0, 1e-9);
  }
}

}  // namespace
}  // namespace analysis
