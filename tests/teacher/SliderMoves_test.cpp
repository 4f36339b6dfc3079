// A solution moves exactly the sliders that stand elsewhere, in slider order.
#include "teacher/SliderMoves.h"

#include <gtest/gtest.h>

#include "analysis/Twin.h"

namespace teacher {
namespace {

// Checks that MovesTo lists a pair of a slider index and a target value for each slider whose
// value differs, in index order. Turning the blue fit into its twin moves only sliders 2 and 3:
// 3600 − 3292 = 308 and 1800 − 1363 = 437.
TEST(MovesTo, MovesOnlyTheSlidersThatStandElsewhereInSliderOrder) {
  struct Case {
    const char* name;
    model::SliderPositions from, to;
    std::vector<SliderMove> moves;
  };
  const Case cases[] = {
      {"design to the blue fit", model::kDesignPositions, {591, 248, 3292, 1363, 454},
       {{1, 248}, {2, 3292}, {3, 1363}, {4, 454}}},
      {"already there", {591, 248, 3292, 1363, 454}, {591, 248, 3292, 1363, 454}, {}},
      {"blue fit to its twin", {591, 248, 3292, 1363, 454}, analysis::Twin({591, 248, 3292, 1363, 454}),
       {{2, 308}, {3, 437}}},
      {"every slider to an end", {0, 10, 0, 0, -900}, {1000, 550, 3600, 1800, 900},
       {{0, 1000}, {1, 550}, {2, 3600}, {3, 1800}, {4, 900}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Equal positions give an empty list.
    EXPECT_EQ(MovesTo(c.from, c.to), c.moves);
  }
}

}  // namespace
}  // namespace teacher
