// The observed-orbits picture: dot, scale bar, colours and the geometry of the two ellipses.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "ConicFit.h"
#include "PictureTesting.h"
#include "assets/Pictures.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace assets {
namespace {

using testing::BoxOf;
using testing::Rgb;
using testing::RgbAt;

// The centre of the dot in picture pixels. Adding the picture's chart offset (180, 30) gives chart
// (670, 370).
constexpr int kDotX = 490, kDotY = 340;

// The elements of the two apparent orbits: e 0.591, i 136.3°, node 45.4°; Vorkan A with the
// periastron slider at 329.2° and a = 2.48", Vorkan B with 149.2° and a = 5.02".
constexpr model::SliderPositions kVorkanA{591, 248, 3292, 1363, 454};
// Vorkan B's sliders differ from Vorkan A's only in a (5.02" as 502) and periastron (149.2° as
// 1492, which is 329.2° less 180°).
constexpr model::SliderPositions kVorkanB{591, 502, 1492, 1363, 454};

// The picture sits at (180, 30) on the chart.
constexpr int kPictureLeftOnChart = 180, kPictureTopOnChart = 30;

// One unit per channel is tolerated, so a channel value of 1 still counts as black.
bool IsBlack(Rgb c) { return c.r <= 1 && c.g <= 1 && c.b <= 1; }
// Red tones run from white towards pure red with equal green and blue. The g < 255 test keeps
// white out, so every red tone has a strength above zero.
bool IsRedTone(Rgb c) { return c.r == 255 && c.g == c.b && c.g < 255; }
bool IsBlueTone(Rgb c) { return c.b == 255 && c.r == c.g && c.r < 255; }
// Strength grows as green and blue fall, for example g = 128 gives (255 - 128) / 255, about 0.498,
// and pure red gives 1.
double RedStrength(Rgb c) { return IsRedTone(c) ? (255 - c.g) / 255.0 : 0; }
double BlueStrength(Rgb c) { return IsBlueTone(c) ? (255 - c.r) / 255.0 : 0; }

class ObservedOrbitsTest : public ::testing::Test {
 protected:
  // The picture is decoded once for the whole suite and shared by every test through P() and At().
  // TearDownTestSuite deletes it.
  static void SetUpTestSuite() { picture_ = new chart::Picture(ObservedOrbits()); }
  static void TearDownTestSuite() {
    delete picture_;
    picture_ = nullptr;
  }
  static const chart::Picture& P() { return *picture_; }
  static Rgb At(int x, int y) { return RgbAt(*picture_, x, y); }

 private:
  static inline chart::Picture* picture_ = nullptr;
};

TEST_F(ObservedOrbitsTest, IsOpaqueAndSizedForTheViewport) {
  ASSERT_EQ(P().Width, model::kObservedOrbitsWidth);
  ASSERT_EQ(P().Height, model::kObservedOrbitsHeight);
  ASSERT_EQ(P().Pixels.size(), 800u * 570u);
  // The top byte of each pixel is alpha, so every pixel must be fully opaque.
  for (std::uint32_t pixel : P().Pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
}

TEST_F(ObservedOrbitsTest, DotIsTheThirteenPixelDiamondOnTheCentreOfMass) {
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      SCOPED_TRACE(::testing::Message() << "dx " << dx << " dy " << dy);
      const Rgb c = At(kDotX + dx, kDotY + dy);
      // Pixels with |dx| + |dy| <= 2 form the diamond of 1 + 3 + 5 + 3 + 1 = 13. The rest of the
      // 9-by-9 square must be white.
      if (std::abs(dx) + std::abs(dy) <= 2)
        EXPECT_EQ(c, (Rgb{0, 0, 0}));
      else
        EXPECT_TRUE(testing::IsWhite(c));
    }
}

TEST_F(ObservedOrbitsTest, ScaleBarLineAndTicksArePureBlackExactlyWhereGiven) {
  // The line: row 53 from 474 to 774, and not a pixel beyond either end.
  for (int x = 474; x <= 774; ++x) EXPECT_EQ(At(x, 53), (Rgb{0, 0, 0})) << "x " << x;
  // The line is 774 - 474 + 1 = 301 pixels long.
  EXPECT_TRUE(testing::IsWhite(At(473, 53)));
  EXPECT_TRUE(testing::IsWhite(At(775, 53)));
  for (int x = 470; x <= 780; ++x) {
    // Row 52 may be non-white only in tick columns, where (x - 474) is a multiple of 60. Row 54,
    // below the line, must be white throughout.
    EXPECT_TRUE(testing::IsWhite(At(x, 52)) || (x - 474) % 60 == 0) << "x " << x;
    EXPECT_TRUE(testing::IsWhite(At(x, 54))) << "x " << x;
  }
  // A tick per arcsecond, one pixel wide, from row 45 down to the line; nothing between
  // its top and the digit above.
  for (int k = 0; k <= 5; ++k) {
    // There are six ticks 60 pixels apart, from 474 to 774, so one arcsecond is 60 pixels and the
    // bar spans 5 arcseconds.
    const int x = 474 + 60 * k;
    SCOPED_TRACE(::testing::Message() << "tick " << k);
    for (int y = 45; y <= 53; ++y) EXPECT_EQ(At(x, y), (Rgb{0, 0, 0})) << "y " << y;
    // Rows 41 to 44 are the gap between the tick's top at 45 and the digit's bottom at 40.
    for (int y = 41; y <= 44; ++y) EXPECT_TRUE(testing::IsWhite(At(x, y))) << "y " << y;
    for (int y = 45; y <= 52; ++y) {
      EXPECT_TRUE(testing::IsWhite(At(x - 1, y))) << "y " << y;
      EXPECT_TRUE(testing::IsWhite(At(x + 1, y))) << "y " << y;
    }
  }
}

TEST_F(ObservedOrbitsTest, DigitsStandOnRows31To40CentredOnTheirTicks) {
  for (int k = 0; k <= 5; ++k) {
    const int x = 474 + 60 * k;
    SCOPED_TRACE(::testing::Message() << "digit " << k);
    const testing::Box ink = BoxOf(P(), {x - 25, 20, x + 25, 44}, [](Rgb c) { return !testing::IsWhite(c); });
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.top, 31);
    EXPECT_EQ(ink.bottom, 40);
    const int width = ink.right - ink.left + 1;
    EXPECT_GE(width, 5);
    EXPECT_LE(width, 7);
    // Doubling avoids halves. Ink from 471 to 476 around x = 474 gives 947 - 948 = -1, which
    // passes.
    EXPECT_LE(std::abs((ink.left + ink.right) - 2 * x), 1) << "ink from " << ink.left << " to " << ink.right;
  }
}

TEST_F(ObservedOrbitsTest, WordBogensekundenEndsWithTheBar) {
  const testing::Box ink = BoxOf(P(), {560, 56, 799, 95}, [](Rgb c) { return !testing::IsWhite(c); });
  ASSERT_FALSE(ink.Empty());
  // The word reaches column 775, one beyond the bar's last pixel at 774.
  EXPECT_EQ(ink.right, 775);
  EXPECT_NEAR(ink.left, 655, 2);
  EXPECT_NEAR(ink.top, 65, 1);
  EXPECT_NEAR(ink.bottom, 79, 1);
  // The capital B, the word's first letter, spans rows 65 to 76.
  const testing::Box capital = BoxOf(P(), {ink.left, 56, ink.left + 3, 95}, IsBlack);
  EXPECT_EQ(capital.top, 65);
  EXPECT_EQ(capital.bottom, 76);
}

// Dark and without a hue: lettering, bar or dot, not a stroke.
bool IsDarkGrey(Rgb c) { return testing::IsDark(c) && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 64; }

TEST_F(ObservedOrbitsTest, LetteringBarAndDotAreTheOnlyBlackAndArePure) {
  for (int y = 0; y < P().Height; ++y)
    for (int x = 0; x < P().Width; ++x) {
      const Rgb c = At(x, y);
      // Inside this rectangle (bar, digits and word) every pixel must be pure white or black.
      // Outside it, apart from the dot, no dark pixel without a hue may appear.
      const bool inScaleBar = x >= 460 && x <= 780 && y >= 25 && y <= 85;
      const bool inDot = std::abs(x - kDotX) + std::abs(y - kDotY) <= 2;
      if (inScaleBar) {
        ASSERT_TRUE(testing::IsWhite(c) || IsBlack(c)) << x << "," << y;
      } else if (!inDot) {
        ASSERT_FALSE(IsDarkGrey(c)) << x << "," << y;
      }
    }
}

TEST_F(ObservedOrbitsTest, StrokesArePureRedAndBlueTonesMixedOnlyWhereTheyCross) {
  struct Crossing {
    double x, y;
  };
  // These are the two points where the red and blue ellipses cross, in picture pixels. Every mixed
  // pixel must lie within 3 pixels of one of them.
  const Crossing crossings[] = {{572.6, 273.5}, {552.8, 465.4}};
  int red = 0, blue = 0, mixed = 0;
  for (int y = 0; y < P().Height; ++y)
    for (int x = 0; x < P().Width; ++x) {
      const Rgb c = At(x, y);
      // White and black are excluded first, so every pixel counted as red, blue or mixed comes
      // from a stroke.
      if (testing::IsWhite(c) || IsBlack(c)) continue;
      if (IsRedTone(c)) {
        ++red;
      } else if (IsBlueTone(c)) {
        ++blue;
      } else {
        ++mixed;
        bool nearCrossing = false;
        for (const Crossing& k : crossings) nearCrossing |= std::hypot(x - k.x, y - k.y) <= 3;
        EXPECT_TRUE(nearCrossing) << "mixed colour " << c.r << "," << c.g << "," << c.b << " at " << x << "," << y;
      }
    }
  // This bound covers both crossings together.
  EXPECT_LE(mixed, 20);
  // About one pixel wide: the red curve is some 1,500 pixels long, the blue one 740.
  EXPECT_GT(red, 2000);
  EXPECT_LT(red, 3500);
  EXPECT_GT(blue, 1000);
  EXPECT_LT(blue, 1800);
}

// The check runs on exact points built from the red case's numbers: 720 samples half a degree
// apart, rotated by 33.8°, with weights cycling 1, 2, 3. The fit must return them to within 1e-6.
TEST(ConicFit, RecoversAKnownEllipse) {
  std::vector<testing::WeightedPoint> points;
  const double angle = 33.8 * std::numbers::pi / 180;
  for (int k = 0; k < 720; ++k) {
    const double t = k * std::numbers::pi / 360;
    const double u = 290.6 * std::cos(t), v = 182.1 * std::sin(t);
    points.push_back({335.6 + u * std::cos(angle) - v * std::sin(angle),
                      277.5 + u * std::sin(angle) + v * std::cos(angle), double(1 + k % 3)});
  }
  const testing::Ellipse e = testing::FitEllipse(points);
  EXPECT_NEAR(e.centreX, 335.6, 1e-6);
  EXPECT_NEAR(e.centreY, 277.5, 1e-6);
  EXPECT_NEAR(e.semiMajor, 290.6, 1e-6);
  EXPECT_NEAR(e.semiMinor, 182.1, 1e-6);
  EXPECT_NEAR(e.directionDegrees, 33.8, 1e-6);
}

// Each case pairs a colour's strength function with the ellipse that colour's stroke should fit.
struct EllipseCase {
  const char* name;
  double (*strength)(Rgb);
  testing::Ellipse expected;
};

// The conics that best fit the observed orbits, in picture pixels.
const EllipseCase kEllipses[] = {
    {"red, Vorkan B", RedStrength, {335.6, 277.5, 290.6, 182.1, 33.8}},
    {"blue, Vorkan A", BlueStrength, {566.2, 370.8, 143.3, 89.8, 33.8}},
};

TEST_F(ObservedOrbitsTest, EachColourFitsItsEllipseWithinAPixelAndHalfADegree) {
  for (const EllipseCase& c : kEllipses) {
    SCOPED_TRACE(c.name);
    std::vector<testing::WeightedPoint> points;
    double ink = 0;
    for (int y = 0; y < P().Height; ++y)
      for (int x = 0; x < P().Width; ++x)
        if (const double w = c.strength(At(x, y)); w > 0) {
          points.push_back({double(x), double(y), w});
          ink += w;
        }
    const testing::Ellipse e = testing::FitEllipse(points);
    // RecordProperty stores the fitted values in the test's output, so a failure shows how far off
    // they were.
    RecordProperty(c.name, ::testing::PrintToString(std::vector<double>{e.centreX, e.centreY, e.semiMajor,
                                                                          e.semiMinor, e.directionDegrees}));
    EXPECT_NEAR(e.centreX, c.expected.centreX, 1.0);
    EXPECT_NEAR(e.centreY, c.expected.centreY, 1.0);
    EXPECT_NEAR(e.semiMajor, c.expected.semiMajor, 1.0);
    EXPECT_NEAR(e.semiMinor, c.expected.semiMinor, 1.0);
    EXPECT_NEAR(e.directionDegrees, c.expected.directionDegrees, 0.5);
    // A stroke one pixel wide holds as much colour as the curve is long (Ramanujan's perimeter).
    const double a = e.semiMajor, b = e.semiMinor;
    // For red, a = 290.6 and b = 182.1 give π(1418.1 - sqrt(1053.9 * 836.9)) ≈ π(1418.1 - 939.15)
    // ≈ 1504.7.
    const double perimeter = std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    // For the red curve this allows a summed strength of about 1279 to 1730.
    EXPECT_NEAR(ink / perimeter, 1.0, 0.15);
  }
}

struct ModelCase {
  const char* name;
  model::SliderPositions positions;
  double (*strength)(Rgb);
};

// Over the picture, the model ellipse with these elements runs along the observed one:
// every one of its 1257 sample pixels lies on the stroke or next to its strongest pixels.
TEST_F(ObservedOrbitsTest, ModelEllipseOfTheFitRunsAlongItsStroke) {
  const ModelCase cases[] = {{"Vorkan A", kVorkanA, BlueStrength}, {"Vorkan B", kVorkanB, RedStrength}};
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The samples come back in chart coordinates, not picture coordinates.
    const model::OrbitPixels orbit = model::ComputeOrbitPixels(model::ElementsFromPositions(c.positions));
    ASSERT_EQ(orbit.samples.size(), 1257u);
    for (const model::Pixel& chart : orbit.samples) {
      // Chart pixels become picture pixels by subtracting the picture's offset, so chart (670,
      // 370) becomes (490, 340), the dot.
      const int x = chart.x - kPictureLeftOnChart, y = chart.y - kPictureTopOnChart;
      // The one-pixel margin keeps the 3-by-3 neighbourhood read below inside the picture.
      ASSERT_TRUE(x >= 1 && x < P().Width - 1 && y >= 1 && y < P().Height - 1);
      double strongest = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) strongest = std::max(strongest, c.strength(At(x + dx, y + dy)));
      // At a crossing the colour is a mix that neither strength function accepts (both return 0),
      // so such samples are excused.
      const bool atCrossing = !IsRedTone(At(x, y)) && !IsBlueTone(At(x, y)) && !testing::IsWhite(At(x, y));
      // Strength 0.5 or more means the tone's other two channels are at most 127.
      EXPECT_TRUE(strongest >= 0.5 || atCrossing) << "sample at picture pixel " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace assets
