// The orbital-plane frame: its geometry for every slider pair, its pixels and its fills.
#include "chart/OrbitalPlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "model/ExtendedPrecision.h"


namespace chart {
namespace {

model::TOrbitElements ElementsFor(int inclination, int node) {
  return model::ElementsFromPositions({591, 270, 0, inclination, node});
}

struct FrameCase {
  const char* name;
  int inclination, node;  // slider positions
  int k, y1, y2;
  std::array<Pixel, 4> corners;
  std::array<Pixel, 2> nodes;
};

// Values: the documented frames for these slider positions.
const FrameCase kFrameCases[] = {
    {"design", 550, 0, 55, 571, 169, {{{155, 571}, {265, 169}, {885, 169}, {995, 571}}}, {{{240, 370}, {960, 370}}}},
    {"tipFit", 1363, 454, 44, 117, 623, {{{496, -167}, {198, 251}, {649, 709}, {1071, 416}}},
     {{{368, 64}, {874, 576}}}},
    {"faceOn", 0, 0, 0, 720, 20, {{{210, 720}, {210, 20}, {940, 20}, {940, 720}}}, {{{240, 370}, {960, 370}}}},
    {"fromBehind", 1800, 0, 0, 20, 720, {{{210, 20}, {210, 720}, {940, 720}, {940, 20}}}, {{{240, 370}, {960, 370}}}},
    {"faceOnNode90", 0, 900, 0, 720, 20, {{{320, -90}, {1020, -90}, {1020, 640}, {320, 640}}},
     {{{670, -60}, {670, 660}}}},
    {"faceOnNodeMinus90", 0, -900, 0, 720, 20, {{{1020, 830}, {320, 830}, {320, 100}, {1020, 100}}},
     {{{670, 800}, {670, 80}}}},
    {"edgeOn", 900, 0, 90, 370, 370, {{{120, 370}, {300, 370}, {850, 370}, {1030, 370}}}, {{{240, 370}, {960, 370}}}},
    {"edgeOnNode30", 900, 300, 90, 370, 370, {{{194, 95}, {350, 185}, {826, 460}, {982, 550}}},
     {{{298, 155}, {921, 515}}}},
    {"justBelowEdgeOn", 899, 0, 90, 371, 369, {{{120, 371}, {300, 369}, {850, 369}, {1030, 371}}},
     {{{240, 370}, {960, 370}}}},
    {"justAboveEdgeOn", 901, 0, 90, 369, 371, {{{120, 369}, {300, 371}, {850, 371}, {1030, 369}}},
     {{{240, 370}, {960, 370}}}},
};

TEST(ComputePlaneFrame, GivesTheDocumentedFrames) {
  for (const auto& c : kFrameCases) {
    SCOPED_TRACE(c.name);
    const PlaneFrame frame = ComputePlaneFrame(ElementsFor(c.inclination, c.node));
    EXPECT_EQ(frame.k, c.k);
    EXPECT_EQ(frame.y1, c.y1);
    EXPECT_EQ(frame.y2, c.y2);
    EXPECT_EQ(frame.corners, c.corners);
    EXPECT_EQ(frame.nodes, c.nodes);
  }
}

// At half-degree inclinations the skew follows the extended arithmetic, not an exact half
// (a computation in doubles gives 6 at position 55).
TEST(ComputePlaneFrame, RoundsTheSkewFromExtendedValues) {
  const std::pair<int, int> cases[] = {{55, 5}, {65, 7}, {555, 55}, {905, 89}};
  for (const auto& [position, k] : cases) EXPECT_EQ(ComputePlaneFrame(ElementsFor(position, 0)).k, k) << position;
}

TEST(RotateAboutFocus, TurnsClockwiseOnTheScreenForPositiveAngles) {
  const TurnedPoint right = RotateAboutFocus(770, 370, static_cast<double>(model::kPi / 2));  // 100 px right of the focus
  EXPECT_NEAR(right.x, 670, 1e-12);
  EXPECT_NEAR(right.y, 470, 1e-12);  // now below it
  const TurnedPoint focus = RotateAboutFocus(670, 370, 0.7923794804054256);
  EXPECT_EQ(focus.x, 670);
  EXPECT_EQ(focus.y, 370);
}

double SquaredDistanceToSegment(Pixel p, Pixel a, Pixel b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

// Strictly inside a convex quadrilateral, whichever way round its corners run; a frame
// collapsed onto a line (inclination 90 degrees) has no inside, and a point on an edge is
// left to the distance check.
bool InsideQuadrilateral(Pixel p, const std::array<Pixel, 4>& c) {
  int positive = 0, negative = 0;
  for (int n = 0; n < 4; ++n) {
    const Pixel a = c[n], b = c[(n + 1) % 4];
    const long cross = static_cast<long>(b.x - a.x) * (p.y - a.y) - static_cast<long>(b.y - a.y) * (p.x - a.x);
    if (cross > 0) ++positive;
    if (cross < 0) ++negative;
  }
  return positive == 4 || negative == 4;
}

// No fill can start on the frame or inside it: for every pair of inclination and node
// angle, each seed lies outside, at least 18 pixels from every edge and the line of nodes.
TEST(ComputePlaneFrame, KeepsEverySeedOutsideAndClearOfTheFrame) {
  double closestTopRight = 1e9, closestOthers = 1e9;
  for (int inclination = 0; inclination <= 1800; ++inclination) {
    for (int node = -900; node <= 900; ++node) {
      const PlaneFrame frame = ComputePlaneFrame(ElementsFor(inclination, node));
      for (std::size_t s = 0; s < kFillSeeds.size(); ++s) {
        const Pixel seed = kFillSeeds[s];
        ASSERT_FALSE(InsideQuadrilateral(seed, frame.corners)) << inclination << " " << node;
        double closest = SquaredDistanceToSegment(seed, frame.nodes[0], frame.nodes[1]);
        for (int n = 0; n < 4; ++n)
          closest = std::min(closest, SquaredDistanceToSegment(seed, frame.corners[n], frame.corners[(n + 1) % 4]));
        double& record = s == 0 ? closestTopRight : closestOthers;
        record = std::min(record, closest);
      }
    }
  }
  EXPECT_EQ(std::sqrt(closestTopRight), 18.0);  // (1038, 2) to the side x = 1020 at inclination 0, node 90
  EXPECT_GE(std::sqrt(closestOthers), 178.0);
}

// The design frame on a white bitmap: sides at x 210 and 940 on row 370, the line of nodes
// from 240 to 959 (its end pixel 960 is not drawn), black on grey beyond the right side.
TEST(DrawPlaneFrame, ShadesTheOutsideAndKeepsTheBlackLines) {
  ChartBitmap bitmap;
  DrawPlaneFrame(bitmap, ComputePlaneFrame(ElementsFor(550, 0)));
  struct Expected {
    int x, y;
    TColor colour;
  };
  const Expected expected[] = {
      {2, 2, kGrey},      {1038, 2, kGrey},   {2, 1038, kGrey},   {1038, 1038, kGrey},  // the four seeds
      {100, 370, kGrey},  {210, 370, kBlack}, {230, 370, kWhite}, {240, 370, kBlack},   // left side
      {575, 370, kBlack}, {575, 300, kWhite}, {575, 170, kWhite}, {575, 169, kBlack},   // middle, top edge
      {575, 168, kGrey},  {575, 571, kBlack}, {575, 572, kGrey},                        // bottom edge
      {930, 369, kWhite}, {940, 370, kBlack}, {950, 369, kGrey},  {950, 370, kBlack},   // right side
      {959, 370, kBlack}, {960, 370, kGrey},  {961, 370, kGrey},
      {155, 571, kBlack}, {265, 169, kBlack}, {885, 169, kBlack}, {995, 571, kBlack},   // corners
  };
  for (const auto& e : expected) EXPECT_EQ(bitmap.ColourAt(e.x, e.y), e.colour) << e.x << ", " << e.y;
  EXPECT_EQ(bitmap.PenColour(), kBlack);
  EXPECT_EQ(bitmap.FillColour(), kGrey);
}

// The fills that are left out would have changed nothing: compare with all four fills on
// many frames, over a composed model so that near-black and red pixels lie in the way.
TEST(DrawPlaneFrame, SkipsOnlyFillsThatWouldChangeNothing) {
  std::vector<std::pair<int, int>> frames = {{550, 0},   {1363, 454}, {900, 0},   {900, 300}, {0, 900},
                                             {0, -900},  {1800, 900}, {899, 0},   {901, -450}, {0, 0},
                                             {1800, 0},  {300, 900},  {1500, -900}};
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> inclination(0, 1800), node(-900, 900);
  for (int n = 0; n < 120; ++n) frames.emplace_back(inclination(random), node(random));

  for (const auto& [i, n] : frames) {
    SCOPED_TRACE(testing::Message() << "inclination " << i << ", node " << n);
    ChartBitmap skipping;
    // A model in the way: the largest ellipse runs off the frame and off the bitmap.
    const model::OrbitPixels orbit = model::ComputeOrbitPixels(model::ElementsFromPositions({591, 550, 0, i, n}));
    skipping.SetPenColour(kNearBlack);
    skipping.MoveTo(orbit.start.x, orbit.start.y);
    for (const Pixel p : orbit.samples) skipping.LineTo(p.x, p.y);
    ChartBitmap painting = skipping;

    const PlaneFrame frame = ComputePlaneFrame(ElementsFor(i, n));
    DrawPlaneFrame(skipping, frame, RepeatedFills::Skip);
    DrawPlaneFrame(painting, frame, RepeatedFills::Paint);
    ASSERT_TRUE(std::equal(skipping.Pixels(), skipping.Pixels() + kChartWidth * kChartHeight, painting.Pixels()));
  }
}

// One fill where the outside is one piece; the tip fit's frame cuts off the top right
// corner, so there it takes two.
TEST(DrawPlaneFrame, RunsOneFillPerPieceOfTheOutside) {
  const std::tuple<int, int, int> cases[] = {{550, 0, 1}, {1363, 454, 2}, {900, 300, 1}, {0, 900, 1}};
  for (const auto& [i, n, fills] : cases) {
    ChartBitmap bitmap;
    EXPECT_EQ(DrawPlaneFrame(bitmap, ComputePlaneFrame(ElementsFor(i, n))), fills) << i << " " << n;
  }
}

}  // namespace
}  // namespace chart
