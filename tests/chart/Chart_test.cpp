// Composing the chart: the layers of the four check-box states, markers, frame and presents.
#include "chart/Chart.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chart/RecordingHost.h"
#include "chart/StarMarker.h"
#include "chart/Viewport.h"

namespace chart {
namespace {

// A stand-in for the observed orbits: white with a coloured pattern that no drawing of the
// chart uses, so every pixel the composition changes shows.
chart::Picture PatternPicture() {
  chart::Picture picture{kViewportWidth, kViewportHeight, {}, std::nullopt};
  picture.Pixels.resize(static_cast<std::size_t>(kViewportWidth) * kViewportHeight, PixelFromColour(kWhite));
  for (int y = 0; y < kViewportHeight; y += 7)
    for (int x = 0; x < kViewportWidth; ++x) picture.Pixels[y * kViewportWidth + x] = PixelFromColour(RGB(0, 0, 255));
  return picture;
}

chart::Picture WhitePicture() {
  return {kChartWidth, kChartHeight, std::vector<std::uint32_t>(kChartWidth * kChartHeight, PixelFromColour(kWhite)),
          PixelFromColour(kWhite)};
}

bool InViewport(int x, int y) {
  return x >= kViewportLeft && x < kViewportLeft + kViewportWidth && y >= kViewportTop &&
         y < kViewportTop + kViewportHeight;
}

int CountColour(const ChartBitmap& bitmap, TColor colour) {
  const std::uint32_t pixel = PixelFromColour(colour);
  return static_cast<int>(std::count(bitmap.Pixels(), bitmap.Pixels() + kChartWidth * kChartHeight, pixel));
}

// How many of the 13 star-marker pixels around (x, y) have the colour.
int MarkerPixelsOf(const ChartBitmap& bitmap, int x, int y, TColor colour) {
  int count = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (std::abs(dx) + std::abs(dy) <= 2) count += bitmap.ColourAt(x + dx, y + dy) == colour;
  return count;
}

class ChartTest : public testing::Test {
 protected:
  ChartTest() : chart(host, white, observed) { chart.CreateChartBitmap(); }

  void Refresh(model::SliderPositions positions, bool modelOn, bool overlayOn) {
    host.positions = positions;
    host.modelChecked = modelOn;
    host.overlayChecked = overlayOn;
    host.presents = 0;
    chart.RefreshSequence();
  }

  const ChartBitmap& Bitmap() const { return chart.Bitmap(); }

  RecordingHost host;
  const chart::Picture white = WhitePicture();
  const chart::Picture observed = PatternPicture();
  Chart chart;
};

// Design values, model alone: the ellipse inside the frame, the line of nodes through the
// red marker, grey outside.
TEST_F(ChartTest, ComposesTheDesignChart) {
  Refresh(model::kDesignPositions, true, false);
  EXPECT_EQ(chart.ChartOrigin(), (model::TChartOrigin{574, 370}));
  EXPECT_EQ(host.texts, (model::ElementTexts{"0,591", "2,7", "0", "55", "0"}));
  EXPECT_EQ(host.presents, 2);  // the frame's own present, then the composition's
  EXPECT_TRUE(std::equal(host.presented.begin(), host.presented.end(), Bitmap().Pixels()));

  const ChartBitmap& b = Bitmap();
  // The line of apsides from (927, 370) to (603, 370) lies under the line of nodes; the
  // ellipse's top and bottom are near-black.
  EXPECT_EQ(b.ColourAt(765, 295), kNearBlack);
  EXPECT_EQ(b.ColourAt(766, 445), kNearBlack);
  EXPECT_EQ(b.ColourAt(765, 294), kWhite);
  // The red marker keeps the 8 pixels off row 370.
  EXPECT_EQ(MarkerPixelsOf(b, 765, 370, kRed), 8);
  for (int x = 763; x <= 767; ++x) EXPECT_EQ(b.ColourAt(x, 370), kBlack);
  EXPECT_EQ(b.ColourAt(670, 372), kBlack);  // the focus marker
  EXPECT_EQ(b.ColourAt(2, 2), kGrey);
  // The pen is left black by the frame, the fill colour grey.
  EXPECT_EQ(b.PenColour(), kBlack);
  EXPECT_EQ(b.FillColour(), kGrey);
}

TEST_F(ChartTest, ComposesTheTipFit) {
  Refresh({591, 270, 3292, 1363, 454}, true, true);
  EXPECT_EQ(chart.ChartOrigin(), (model::TChartOrigin{574, 370}));
  EXPECT_EQ(Bitmap().ColourAt(612, 347), kNearBlack);  // the start pixel, drawn by the second line
  EXPECT_EQ(MarkerPixelsOf(Bitmap(), 753, 404, kRed), 13);
  EXPECT_EQ(Bitmap().PenColour(), kNearBlack);  // no frame with the observed orbits shown
  EXPECT_EQ(host.presents, 1);
}

// With the observed orbits shown nothing is grey, and the picture is changed only where
// the model lies; outside the viewport the chart is white under the model.
TEST_F(ChartTest, LaysTheModelOverTheObservedOrbits) {
  for (const model::SliderPositions positions : {model::kDesignPositions, model::SliderPositions{591, 550, 0, 0, 0},
                                                 model::SliderPositions{591, 270, 3292, 1363, 454}}) {
    Refresh(positions, true, true);
    EXPECT_EQ(CountColour(Bitmap(), kGrey), 0);
    const std::uint32_t modelColours[] = {PixelFromColour(kNearBlack), PixelFromColour(kRed), PixelFromColour(kBlack)};
    for (int y = 0; y < kChartHeight; ++y) {
      for (int x = 0; x < kChartWidth; ++x) {
        const std::uint32_t pixel = Bitmap().PixelAt(x, y);
        const std::uint32_t under = InViewport(x, y) ? observed.At(x - kViewportLeft, y - kViewportTop)
                                                     : PixelFromColour(kWhite);
        if (pixel != under) {
          ASSERT_NE(std::find(std::begin(modelColours), std::end(modelColours), pixel), std::end(modelColours))
              << x << ", " << y;
        }
      }
    }
  }
}

// With the model off the refresh ends on the overlay-only view: white, or the picture in
// the viewport with the earlier drawing kept outside it.
TEST_F(ChartTest, ShowsTheOverlayOnlyViewsWithTheModelOff) {
  Refresh(model::kDesignPositions, false, false);
  EXPECT_EQ(CountColour(Bitmap(), kWhite), kChartWidth * kChartHeight);
  EXPECT_EQ(host.presents, 3);  // overlay-only view, the composition, overlay-only view again

  Refresh({591, 270, 0, 0, 900}, true, false);  // grey and a frame outside the viewport
  const ChartBitmap before = Bitmap();
  Refresh({591, 270, 3292, 1363, 454}, false, true);
  EXPECT_EQ(host.presents, 3);
  for (int y = 0; y < kChartHeight; ++y) {
    for (int x = 0; x < kChartWidth; ++x) {
      const std::uint32_t expected =
          InViewport(x, y) ? observed.At(x - kViewportLeft, y - kViewportTop) : before.PixelAt(x, y);
      ASSERT_EQ(Bitmap().PixelAt(x, y), expected) << x << ", " << y;
    }
  }
}

// RedrawChart alone leaves the model over the overlay-only background; only the trailing
// ShowOverlayOnly of a refresh takes it away.
TEST_F(ChartTest, RedrawAloneLeavesTheModelWithTheModelOff) {
  host.modelChecked = false;
  chart.RedrawChart();
  EXPECT_EQ(host.presents, 2);
  EXPECT_EQ(Bitmap().ColourAt(765, 295), kNearBlack);
  EXPECT_EQ(Bitmap().ColourAt(765, 370), kRed);
  EXPECT_EQ(Bitmap().ColourAt(670, 370), kBlack);
  EXPECT_EQ(CountColour(Bitmap(), kGrey), 0);
  chart.ShowOverlayOnly();
  EXPECT_EQ(CountColour(Bitmap(), kWhite), kChartWidth * kChartHeight);
}

TEST_F(ChartTest, ShowOverlayOnlyDoesNothingWithTheModelOn) {
  Refresh(model::kDesignPositions, true, false);
  const ChartBitmap before = Bitmap();
  host.presents = 0;
  chart.ShowOverlayOnly();
  EXPECT_EQ(host.presents, 0);
  EXPECT_TRUE(std::equal(before.Pixels(), before.Pixels() + kChartWidth * kChartHeight, Bitmap().Pixels()));
}

// At e = 0 both markers stand on the focus, and black is drawn last.
TEST_F(ChartTest, CoversTheRedMarkerAtEccentricityZero) {
  Refresh({0, 270, 0, 550, 0}, true, true);
  EXPECT_EQ(CountColour(Bitmap(), kRed), 0);
}

// The circle of 330 pixels radius: the last sample (340, 371) is never drawn. (With the
// observed orbits, so that no line of nodes covers row 370.)
TEST_F(ChartTest, LeavesTheEllipseOpenByItsLastSample) {
  Refresh({0, 550, 0, 0, 0}, true, true);
  EXPECT_EQ(Bitmap().ColourAt(340, 370), kNearBlack);
  EXPECT_EQ(Bitmap().PixelAt(340, 371), observed.At(340 - kViewportLeft, 371 - kViewportTop));
  EXPECT_EQ(Bitmap().ColourAt(340, 369), kNearBlack);
}

// The largest ellipse runs out of the face-on frame (x 210..940): grey beyond it, and the
// line of apsides from the end of the line of nodes onward; the red marker inside keeps
// its pixels off row 370.
TEST_F(ChartTest, ShadesTheModelOutsideTheFrame) {
  Refresh({591, 550, 0, 0, 0}, true, false);
  EXPECT_EQ(Bitmap().ColourAt(1000, 370), kGrey);   // line of apsides beyond the line of nodes
  EXPECT_EQ(Bitmap().ColourAt(950, 370), kBlack);   // under the line of nodes
  EXPECT_EQ(Bitmap().ColourAt(930, 370), kBlack);
  EXPECT_EQ(MarkerPixelsOf(Bitmap(), 865, 370, kRed), 8);
  const model::OrbitPixels orbit = model::ComputeOrbitPixels(model::ElementsFromPositions({591, 550, 0, 0, 0}));
  int greyModel = 0;
  for (const Pixel p : orbit.samples)
    if (p.x > 941 && Bitmap().Contains(p.x, p.y)) {
      EXPECT_EQ(Bitmap().ColourAt(p.x, p.y), kGrey) << p.x << ", " << p.y;
      ++greyModel;
    }
  EXPECT_GT(greyModel, 50);
}

TEST_F(ChartTest, DrawsNothingWithoutABitmap) {
  chart.ReleaseChartBitmap();
  chart.RefreshSequence();
  EXPECT_EQ(host.presents, 0);
  EXPECT_EQ(host.texts[0], "0,591");  // the elements are still read
}

}  // namespace
}  // namespace chart
