// The target picture: what it copies from the observed orbits, and that the model on the answer
// covers its line as the chart draws it.
#include "analysis/TargetPicture.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "analysis/ScaleBar.h"
#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/RecordingHost.h"
#include "model/ChartGeometry.h"

namespace analysis {
namespace {

// True when all three colour bytes of the pixel are equal (greys, black and white), so any pixel
// of a coloured stroke fails it.
bool Neutral(std::uint32_t pixel) {
  return (pixel >> 16 & 0xFF) == (pixel >> 8 & 0xFF) && (pixel >> 8 & 0xFF) == (pixel & 0xFF);
}

// The diamond of pixels within a city-block distance of 2 of (490, 340): (492, 340) and (491, 341)
// are in, (492, 341) is out.
bool InDot(int x, int y) { return std::abs(x - 490) + std::abs(y - 340) <= 2; }

bool InBar(int x, int y) {
  return x >= kScaleBarBox.left && x <= kScaleBarBox.right && y >= kScaleBarBox.top && y <= kScaleBarBox.bottom;
}

TEST(ScaleBarBox, HoldsAllTheObservedPicturesInkButStrokesAndDot) {
  const chart::Picture observed = assets::ObservedOrbits();
  // The box starts inverted, with left past the right edge and right at -1, so the first ink pixel
  // found sets all four bounds.
  int left = observed.Width, right = -1, top = observed.Height, bottom = -1;
  for (int y = 0; y < observed.Height; ++y)
    for (int x = 0; x < observed.Width; ++x) {
      const std::uint32_t pixel = observed.At(x, y);
      // Neutral with a low byte of 255 can only be white, so this keeps just the grey and black
      // ink that lies outside the dot.
      if (!Neutral(pixel) || (pixel & 0xFF) == 255 || InDot(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // The box is the bar's ink, no more.
  EXPECT_EQ(left, kScaleBarBox.left);
  EXPECT_EQ(right, kScaleBarBox.right);
  EXPECT_EQ(top, kScaleBarBox.top);
  EXPECT_EQ(bottom, kScaleBarBox.bottom);
}

TEST(TargetPicture, HoldsTheGreenLineAndTheBarAndDotOfTheObservedPicture) {
  const chart::Picture observed = assets::ObservedOrbits();
  const chart::Picture target = TargetPicture({591, 248, 3292, 1363, 454}, observed);
  ASSERT_EQ(target.Width, 800);
  ASSERT_EQ(target.Height, 570);
  for (int y = 0; y < target.Height; ++y)
    for (int x = 0; x < target.Width; ++x) {
      const std::uint32_t pixel = target.At(x, y);
      if (InBar(x, y) || InDot(x, y)) {
        ASSERT_EQ(pixel, observed.At(x, y)) << x << "," << y;
        continue;
      }
      // Outside the bar and the dot only white and the exact target green may appear, with no
      // anti-aliased shades between them.
      ASSERT_TRUE(pixel == 0xFFFFFFFFu || pixel == chart::PixelFromColour(kTargetGreen)) << x << "," << y;
    }
}

// The chart with the target laid under the model as the observed picture.
chart::ChartBitmap Composed(const chart::Picture& target, const model::SliderPositions& model) {
  // Static, so the white background is loaded once and shared by every call.
  static const chart::Picture white = assets::WhiteBackground();
  chart::RecordingHost host;
  host.positions = model;
  // Both boxes are checked so that the model is drawn together with the target overlay.
  host.modelChecked = true;
  host.overlayChecked = true;
  chart::Chart chart(host, white, target);
  chart.CreateChartBitmap();
  chart.RefreshSequence();
  return chart.Bitmap();
}

// Counts exact target-green pixels only inside the viewport rectangle, whose right and bottom
// bounds are exclusive.
int VisibleGreen(const chart::ChartBitmap& bitmap) {
  int green = 0;
  for (int y = model::kViewportTop; y < model::kViewportTop + model::kViewportHeight; ++y)
    for (int x = model::kViewportLeft; x < model::kViewportLeft + model::kViewportWidth; ++x)
      green += bitmap.ColourAt(x, y) == kTargetGreen;
  return green;
}

TEST(TargetPicture, IsCoveredByTheModelOnTheAnswerAndNoOther) {
  const model::SliderPositions answers[] = {{591, 248, 3292, 1363, 454}, {200, 300, 100, 400, -300}, {800, 150, 3599, 1600, 850}};
  for (const model::SliderPositions& answer : answers) {
    SCOPED_TRACE(::testing::PrintToString(model::AsArray(answer)));
    const chart::Picture target = TargetPicture(answer, assets::ObservedOrbits());
    // On the answer the model hides every green pixel; three steps more of the semi-major axis
    // must leave more than 50 visible.
    EXPECT_EQ(VisibleGreen(Composed(target, answer)), 0);
    EXPECT_GT(VisibleGreen(Composed(target, {answer.Eccentricity, answer.SemiMajorAxis + 3, answer.PeriastronAngle,
                                             answer.Inclination, answer.NodeAngle})),
              50);
  }
}

TEST(ExtractSolidStroke, TakesEveryPixelOfTheColourAtFullStrength) {
  const chart::Picture target = TargetPicture({591, 248, 3292, 1363, 454}, assets::ObservedOrbits());
  const ObservedStroke stroke = ExtractSolidStroke(target, kTargetGreen);
  int green = 0;
  for (const std::uint32_t pixel : target.Pixels) green += pixel == chart::PixelFromColour(kTargetGreen);
  // Every full-strength green pixel becomes a stroke pixel, and each has weight 1.
  EXPECT_EQ(static_cast<int>(stroke.pixels.size()), green);
  for (const WeightedPixel& p : stroke.pixels) ASSERT_EQ(p.weight, 1.0);
  // The centre line keeps over nine tenths of them: for 1000 pixels, over 900 points.
  EXPECT_GT(stroke.centreLine.size(), stroke.pixels.size() * 9 / 10);
  EXPECT_TRUE(stroke.hidden.empty());  // nothing crosses the line
}

}  // namespace
}  // namespace analysis
