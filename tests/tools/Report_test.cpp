// vorkan-chart's readable lines for the score and the fit.
#include "Report.h"

#include <gtest/gtest.h>

#include "analysis/Fit.h"
#include "analysis/StrokeScorer.h"
#include "assets/Pictures.h"

namespace tools {
namespace {

using analysis::ObservedColour;
using analysis::Score;

// Pixels are printed to two decimals and arcseconds as pixels divided by 60 to four decimals. For
// example, 0.21 / 60 = 0.0035, 179.494 / 60 = 2.99157, printed as 2.9916, and 392.95 / 60 =
// 6.54917, printed as 6.5492.
TEST(ScoreLine, ReadsAsDocumented) {
  Score s;
  s.rms = 0.21;
  s.max = 0.62;
  EXPECT_EQ(ScoreLine(ObservedColour::Blue, s), "blue: RMS 0.21 px (0.0035\"), max 0.62 px (0.0103\")");
  s.rms = 179.494;
  s.max = 392.95;
  EXPECT_EQ(ScoreLine(ObservedColour::Red, s), "red: RMS 179.49 px (2.9916\"), max 392.95 px (6.5492\")");
}

// The test requires the text to name the start with the chosen separator and the positions of the
// worse valley, in the exact words shown.
TEST(FitText, SaysWhenTheStartLeadsIntoAWorseValley) {
  // Face-on, tiny and turned away: the descent from here settles at i = 0.
  const model::SliderPositions start{100, 100, 100, 100, -800};
  const analysis::FitResult fit =
      analysis::FitStroke(analysis::MakeScorer(assets::ObservedOrbits(), ObservedColour::Blue), start);
  // Without a localMinimum there is nothing for the text to report, so the check below would be
  // meaningless.
  ASSERT_TRUE(fit.localMinimum);
  EXPECT_NE(FitText(ObservedColour::Blue, start, fit, ',').find("the descent from 100,100,100,100,-800 alone ends in a "
                                                               "worse valley at " +
                                                               PositionsText(fit.localMinimum->positions)),
            std::string::npos);
}

}  // namespace
}  // namespace tools
