// Exercises from task numbers: the same task everywhere, within the documented ranges, drawn
// where it can be seen and fitted, and scored as the meter will score it.
#include "analysis/Task.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "analysis/ScaleBar.h"
#include "analysis/TargetPicture.h"
#include "assets/Pictures.h"
#include "model/OrbitElements.h"

namespace analysis {
namespace {

// FNV-1a over the pixel words, so that a picture can be compared with a committed value.
std::uint64_t PixelHash(const std::uint32_t* pixels, std::size_t count) {
  std::uint64_t hash = 1469598103934665603u;
  for (std::size_t k = 0; k < count; ++k) hash = (hash ^ pixels[k]) * 1099511628211u;
  return hash;
}

const chart::Picture& Observed() {
  static const chart::Picture picture = assets::ObservedOrbits();
  return picture;
}

struct CommittedTask {
  int number;
  model::SliderPositions positions;
  std::uint64_t targetHash;
};
// Values: what the generator gave when it was written, kept so that a change of the generator
// or of the model's pixels on another machine shows here. A class that shares a task number
// must see the same task on every machine.
const CommittedTask kCommitted[] = {
    {10000, {551, 344, 2848, 732, 145}, 0xa4f300e5d3237bf6u},
    {12345, {251, 244, 2208, 222, -52}, 0x5ffdc624449c5b58u},
    {31415, {368, 203, 1903, 337, -645}, 0x351dcfbfeab280a4u},
    {54321, {402, 262, 1126, 1550, 439}, 0xe014f01ec1e383fbu},
    {77777, {198, 134, 1385, 303, 840}, 0xc292598a516eb112u},
    {99999, {704, 142, 279, 427, -421}, 0x4391d6532a8e4bdcu},
};

TEST(TaskPositions, GiveTheCommittedTasksAndPictures) {
  for (const CommittedTask& c : kCommitted) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(TaskPositions(c.number), c.positions);
    const chart::Picture target = TargetPicture(c.positions, Observed());
    EXPECT_EQ(PixelHash(target.Pixels.data(), target.Pixels.size()), c.targetHash);
  }
}

// The generator as its comment describes it, written out again here: the description is what
// another implementation (the browser's) will follow.
model::SliderPositions AsDocumented(int number) {
  const auto mix = [](std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
  };
  for (int t = 0; t < 128; ++t) {
    const auto draw = [&](int k, int lo, int hi) {
      return lo + static_cast<int>(mix(static_cast<std::uint32_t>(number) * 1024u + static_cast<std::uint32_t>(8 * t + k)) %
                                   static_cast<std::uint32_t>(hi - lo + 1));
    };
    const int d = draw(3, 0, 1201);
    const model::SliderPositions p{draw(0, 100, 850), draw(1, 100, 450), draw(2, 0, 3599),
                                   d < 601 ? 150 + d : 1050 + (d - 601), draw(4, -850, 850)};
    if (TaskFits(p)) return p;
  }
  return kFallbackTask;
}

TEST(TaskPositions, FollowTheDocumentedGenerator) {
  for (int number = kFirstTaskNumber; number <= kLastTaskNumber; number += 89) {
    SCOPED_TRACE(number);
    ASSERT_EQ(TaskPositions(number), AsDocumented(number));
  }
}

TEST(TaskPositions, StayWithinTheDocumentedRangesAndFit) {
  int inclined = 0;
  for (int number = kFirstTaskNumber; number <= kLastTaskNumber; number += 97) {
    SCOPED_TRACE(number);
    const model::SliderPositions p = TaskPositions(number);
    EXPECT_TRUE(TaskFits(p));
    EXPECT_NE(p, kFallbackTask);  // no number of this sample needs the fallback
    EXPECT_GE(p.Eccentricity, 100);
    EXPECT_LE(p.Eccentricity, 850);
    EXPECT_GE(p.SemiMajorAxis, 100);
    EXPECT_LE(p.SemiMajorAxis, 450);
    EXPECT_GE(p.PeriastronAngle, 0);
    EXPECT_LE(p.PeriastronAngle, 3599);
    const bool low = p.Inclination >= 150 && p.Inclination <= 750;
    const bool high = p.Inclination >= 1050 && p.Inclination <= 1650;
    EXPECT_TRUE(low || high) << p.Inclination;
    inclined += high;
    EXPECT_GE(p.NodeAngle, -850);
    EXPECT_LE(p.NodeAngle, 850);
  }
  EXPECT_GT(inclined, 200);  // both bands of inclinations occur (about 930 numbers here)
}

TEST(TaskFits, RefusesEllipsesThatLeaveTheViewOrAreTooSmallOrThin) {
  struct Case {
    const char* name;
    model::SliderPositions positions;
    bool fits;
  };
  const Case cases[] = {
      {"the blue fit", {591, 248, 3292, 1363, 454}, true},
      {"the red fit", {591, 502, 1492, 1363, 454}, true},
      {"the largest design ellipse: out over the right edge", {591, 550, 0, 550, 0}, false},
      {"small", {300, 60, 900, 500, 0}, false},
      {"edge-on", {300, 250, 900, 880, 0}, false},
      // Each inside the margins, large and round enough, but for the one fault named.
      {"within the scale bar's margin", {464, 445, 846, 336, -78}, false},
      {"7 pixels from the dot", {850, 240, 2571, 683, -213}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TaskFits(c.positions), c.fits);
  }
}

// The drawn target, looked at as a picture: its green line keeps its margins, its distance
// from the dot, and off the scale bar.
TEST(TargetPicture, KeepsTheGreenLineInsideTheMarginsAndClearOfBarAndDot) {
  for (int number = kFirstTaskNumber + 7; number <= kLastTaskNumber; number += 1511) {
    SCOPED_TRACE(number);
    const chart::Picture target = TargetPicture(TaskPositions(number), Observed());
    int green = 0;
    for (int y = 0; y < target.Height; ++y)
      for (int x = 0; x < target.Width; ++x) {
        if (target.At(x, y) != chart::PixelFromColour(kTargetGreen)) continue;
        ++green;
        ASSERT_TRUE(x >= 10 && x <= 789 && y >= 10 && y <= 559) << x << "," << y;
        ASSERT_FALSE(x >= kScaleBarBox.left - 10 && x <= kScaleBarBox.right + 10 && y >= kScaleBarBox.top - 10 &&
                     y <= kScaleBarBox.bottom + 10)
            << x << "," << y;
        ASSERT_GE((x - 490) * (x - 490) + (y - 340) * (y - 340), 8 * 8) << x << "," << y;
      }
    EXPECT_GT(green, 400);  // at least a semi-major axis of 80 and a semi-minor of 40 pixels
  }
}

TEST(TargetScorer, ScoresTheTasksOwnPositionsBelowHalfAPixel) {
  for (int number = kFirstTaskNumber + 3; number <= kLastTaskNumber; number += 2903) {
    SCOPED_TRACE(number);
    const model::SliderPositions p = TaskPositions(number);
    const StrokeScorer scorer = TargetScorer(TargetPicture(p, Observed()));
    const Score own = scorer.Evaluate(model::ElementsFromPositions(p));
    EXPECT_LT(own.rms, 0.5);
    EXPECT_LT(own.max, 1.5);
    // One step of the semi-major axis away scores worse; another task scores far worse.
    EXPECT_GT(scorer.Evaluate(model::ElementsFromPositions({p.Eccentricity, p.SemiMajorAxis + 5, p.PeriastronAngle,
                                                            p.Inclination, p.NodeAngle}))
                  .rms,
              own.rms);
    EXPECT_GT(scorer.Evaluate(model::ElementsFromPositions(TaskPositions(number + 1))).rms, 2.0);
  }
}

TEST(ParseTaskNumber, TakesFiveDigitsAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  const Case cases[] = {{"12345", 12345}, {"10000", 10000}, {"99999", 99999}, {"09999", std::nullopt},
                        {"1234", std::nullopt}, {"123456", std::nullopt}, {"1234a", std::nullopt},
                        {" 12345", std::nullopt}, {"-1234", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseTaskNumber(c.text), c.number);
  }
  EXPECT_THROW(TaskPositions(9999), std::out_of_range);
  EXPECT_THROW(TaskPositions(100000), std::out_of_range);
}

TEST(TaskNumberFromWord, CoversTheFiveDigitNumbers) {
  EXPECT_EQ(TaskNumberFromWord(0), 10000);
  EXPECT_EQ(TaskNumberFromWord(89999), 99999);
  EXPECT_EQ(TaskNumberFromWord(90000), 10000);
  EXPECT_EQ(TaskNumberFromWord(0xFFFFFFFFu), 10000 + static_cast<int>(0xFFFFFFFFu % 90000u));
}

}  // namespace
}  // namespace analysis
