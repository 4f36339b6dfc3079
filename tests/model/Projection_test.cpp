// The projected model ellipse in chart pixels, against the program's documented pixel results.
#include "model/Projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace model {
namespace {

// Checks the model's pixel pipeline, which turns slider positions into elements with
// ElementsFromPositions and then into chart pixels, either all at once with ComputeOrbitPixels or
// by hand with EllipsePoint, Projection::ProjectOrbitPoint and ToChartPixel. A parameterised table
// compares the origin, the key pixels, three chosen samples and the bounding box of the samples
// against fixed expected values. Further tests pin how the stored eccentric anomaly drifts, so
// that the last sample falls one step short of the stopping angle. They also check that composing
// the pieces by hand reproduces every sample, and they sweep the first two sliders' ranges to
// count where the focus leaves column 670.
struct Extent {
  int left, right, top, bottom;
};

struct ProjectionCase {
  const char* name;
  SliderPositions positions;
  // Expected origin column only: the test fixes the origin's row at 370 for every case.
  int X0;
  // One expected pixel serves as both the start and the periastron, so the two must coincide in
  // every case.
  Pixel start, apastron, centre;
  // Expected samples at indices 314, 628 and 942; with a step of 0.005, index 628 is E = 3.14,
  // which is why it equals the apastron pixel in every row that gives it.
  std::optional<std::array<Pixel, 3>> samples314628942;
  // Leftmost and rightmost columns and topmost and bottommost rows over all samples; nullopt skips
  // the box check.
  std::optional<Extent> extent;
};

// Values: the documented pixel results for these slider positions.
const ProjectionCase kCases[] = {
    {"design", {591, 270, 0, 550, 0}, 574, {603, 370}, {927, 370}, {765, 370},
     {{{{765, 295}, {927, 370}, {766, 445}}}}, Extent{603, 927, 295, 445}},
    {"tipFit", {591, 270, 3292, 1363, 454}, 574, {612, 347}, {893, 461}, {753, 404},
     {{{{742, 508}, {893, 461}, {764, 299}}}}, Extent{612, 894, 285, 523}},
    {"circle", {0, 270, 0, 550, 0}, 670, {508, 370}, {832, 370}, {670, 370},
     {{{{670, 277}, {832, 370}, {670, 463}}}}, Extent{508, 832, 277, 463}},
    {"eccentricityOne", {1000, 270, 0, 550, 0}, 508, {670, 370}, {994, 370}, {832, 370},
     {{{{832, 370}, {994, 370}, {832, 370}}}}, Extent{670, 994, 370, 370}},
    {"smallestA", {591, 10, 0, 550, 0}, 666, {667, 370}, {679, 370}, {673, 370}, std::nullopt,
     Extent{667, 679, 367, 373}},
    {"largestA", {591, 550, 0, 550, 0}, 475, {535, 370}, {1195, 370}, {865, 370}, std::nullopt,
     Extent{535, 1195, 217, 523}},
    {"inclination90", {591, 270, 0, 900, 0}, 574, {603, 370}, {927, 370}, {765, 370},
     {{{{765, 370}, {927, 370}, {766, 370}}}}, Extent{603, 927, 370, 370}},
    {"inclination180", {591, 270, 0, 1800, 0}, 574, {603, 370}, {927, 370}, {765, 370},
     {{{{765, 501}, {927, 370}, {766, 239}}}}, Extent{603, 927, 239, 501}},
    {"nodeMinus90", {591, 270, 0, 550, -900}, 574, {670, 436}, {670, 112}, {670, 274}, std::nullopt,
     Extent{595, 745, 112, 436}},
    {"node90", {591, 270, 0, 550, 900}, 574, {670, 304}, {670, 628}, {670, 466}, std::nullopt,
     Extent{595, 745, 304, 628}},
    {"periastron90Circle", {0, 270, 900, 0, 0}, 670, {670, 532}, {670, 208}, {670, 370},
     {{{{508, 370}, {670, 208}, {832, 370}}}}, Extent{508, 832, 208, 532}},
    // Ties of the origin's rounding go to the even column.
    {"tieDownToEven", {500, 25, 0, 0, 0}, 662, {662, 370}, {692, 370}, {677, 370}, std::nullopt,
     std::nullopt},
    {"tieUpToEven", {500, 75, 0, 0, 0}, 648, {648, 370}, {738, 370}, {693, 370}, std::nullopt,
     std::nullopt},
};

class ProjectionTable : public testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTable, GivesTheDocumentedPixels) {
  const ProjectionCase& c = GetParam();
  const OrbitPixels pixels = ComputeOrbitPixels(ElementsFromPositions(c.positions));

  EXPECT_EQ(pixels.origin, (TChartOrigin{c.X0, 370}));
  EXPECT_EQ(pixels.start, c.start);
  EXPECT_EQ(pixels.periastron, c.start);
  EXPECT_EQ(pixels.apastron, c.apastron);
  EXPECT_EQ(pixels.centre, c.centre);
  // ASSERT rather than EXPECT, so a wrong sample count ends the test before the indexed reads at
  // 314, 628 and 942.
  ASSERT_EQ(pixels.samples.size(), static_cast<std::size_t>(kSampleCount));
  EXPECT_EQ(pixels.samples.front(), c.start);
  if (c.samples314628942) {
    EXPECT_EQ(pixels.samples[314], (*c.samples314628942)[0]);
    EXPECT_EQ(pixels.samples[628], (*c.samples314628942)[1]);
    EXPECT_EQ(pixels.samples[942], (*c.samples314628942)[2]);
  }
  // Rows without an extent stop here and only have the point checks above.
  if (!c.extent) return;
  // Only the x coordinates are compared, so left and right are the smallest and largest columns,
  // whichever sample holds them.
  const auto [left, right] = std::minmax_element(pixels.samples.begin(), pixels.samples.end(),
                                                 [](Pixel p, Pixel q) { return p.x < q.x; });
  const auto [top, bottom] = std::minmax_element(pixels.samples.begin(), pixels.samples.end(),
                                                 [](Pixel p, Pixel q) { return p.y < q.y; });
  EXPECT_EQ(left->x, c.extent->left);
  EXPECT_EQ(right->x, c.extent->right);
  EXPECT_EQ(top->y, c.extent->top);
  EXPECT_EQ(bottom->y, c.extent->bottom);
}

// The name generator turns each case's name into the test's name, so the names in kCases must be
// distinct valid identifiers.
INSTANTIATE_TEST_SUITE_P(Documented, ProjectionTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

// The last sample is taken at 6.279999999999888 and one more step gives 6.284999999999888, where
// the sampling stops. Whether the curve closes depends on the case: the design case ends on its
// start pixel, the tip fit ends one row above it, and the large circle ends one row below.
TEST(ComputeOrbitPixels, SamplesUntilTwoPiWithTheDriftOfStoredSums) {
  const OrbitPixels design = ComputeOrbitPixels(ElementsFromPositions(kDesignPositions));
  EXPECT_EQ(design.finalEccentricAnomaly, 6.284999999999888);
  EXPECT_EQ(design.samples.back(), (Pixel{603, 370}));  // the start pixel itself

  const OrbitPixels tip = ComputeOrbitPixels(ElementsFromPositions({591, 270, 3292, 1363, 454}));
  EXPECT_EQ(tip.samples.back(), (Pixel{612, 346}));  // one row above the start

  // The circle of 330 pixels radius stays open by one pixel.
  const OrbitPixels circle = ComputeOrbitPixels(ElementsFromPositions({0, 550, 0, 0, 0}));
  // With e = 0 the origin sits at column 670, as the circle row of the table shows, so the start
  // lies 330 columns to its left: 670 − 330 = 340.
  EXPECT_EQ(circle.start, (Pixel{340, 370}));
  EXPECT_EQ(circle.samples.back(), (Pixel{340, 371}));
}

// The composition's samples are EllipsePoint, ProjectOrbitPoint and ToChartPixel of each
// sampled E, whatever shortcuts the sampling takes.
TEST(ComputeOrbitPixels, EqualsTheProjectedEllipsePointsOfEverySample) {
  // These cases mix the design setting, the tip fit, every slider at one end or near the other,
  // and an arbitrary interior setting.
  const SliderPositions cases[] = {kDesignPositions, {591, 270, 3292, 1363, 454}, {1000, 550, 3600, 1800, 900},
                                   {0, 10, 1, 3, -899}, {123, 456, 789, 1011, -321}};
  for (const SliderPositions& p : cases) {
    const TOrbitElements elements = ElementsFromPositions(p);
    const OrbitPixels pixels = ComputeOrbitPixels(elements);
    double E = 0;
    for (const Pixel sample : pixels.samples) {
      // Each sample is rebuilt from E alone, with a fresh Projection each time; ASSERT stops at
      // the first mismatch and prints the E it failed at.
      ASSERT_EQ(sample, ToChartPixel(Projection(elements).ProjectOrbitPoint(EllipsePoint(elements, E)), pixels.origin))
          << E;
      // The cast rounds each sum to double, like the stored E of the sampling, so the hand-made E
      // drifts exactly as the sampled one does.
      E = static_cast<double>(E + kEccentricAnomalyStep);
    }
    // After the loop, E is one step past the last sample, which is the value at which the sampling
    // stopped.
    EXPECT_EQ(E, pixels.finalEccentricAnomaly);
  }
}

// The sampling stores E as a double after every step, so it drifts below k * 0.005: the last
// sample is taken at E = 6.279999999999888, one step before the sampling stops. EllipsePoint
// at that angle gives the documented last pixels, and so does the composition's last sample.
TEST(EllipsePoint, GivesTheLastSampleAtTheDocumentedLastAngle) {
  // The angle of the last sample after the drift; the exact sum 1256 × 0.005 would be 6.28.
  constexpr double kLastE = 6.279999999999888;
  struct LastSampleCase {
    const char* name;
    SliderPositions positions;
    Pixel last;
  };
  const LastSampleCase cases[] = {
      {"design", {591, 270, 0, 550, 0}, {603, 370}},
      {"tipFit", {591, 270, 3292, 1363, 454}, {612, 346}},
      {"circle", {0, 550, 0, 0, 0}, {340, 371}},
  };
  for (const LastSampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TOrbitElements elements = ElementsFromPositions(c.positions);
    const OrbitPixels pixels = ComputeOrbitPixels(elements);
    EXPECT_EQ(ToChartPixel(Projection(elements).ProjectOrbitPoint(EllipsePoint(elements, kLastE)), pixels.origin),
              c.last);
    EXPECT_EQ(pixels.samples.back(), c.last);
    // The sampling stops one step past the last sample.
    EXPECT_EQ(pixels.finalEccentricAnomaly, static_cast<double>(kLastE + kEccentricAnomalyStep));
  }
}

// The focus lands on column 670 unless 60*a*e is a tie that the two ways of forming it
// see on opposite sides.
TEST(ComputeChartOrigin, PutsTheFocusOnColumn670ForAllButTheDocumentedTies) {
  int at669 = 0, at671 = 0;
  // Sweeps every eccentricity and semi-major axis position, with the three angle sliders at zero.
  for (int e = kSliderRanges[0].Min; e <= kSliderRanges[0].Max; ++e) {
    for (int a = kSliderRanges[1].Min; a <= kSliderRanges[1].Max; ++a) {
      const TOrbitElements elements = ElementsFromPositions({e, a, 0, 0, 0});
      const TChartOrigin origin = ComputeChartOrigin(elements);
      // Forms a·e through Extended and rounds it to double, which is one of the two ways of
      // forming the product. Where ComputeChartOrigin's rounding of 60·a·e falls on the other side
      // of a tie, the focus lands one column off.
      const double ae = static_cast<double>(Extended(elements.SemiMajorAxis) * elements.Eccentricity);
      const int focusColumn = ToChartPixel({ae, 0}, origin).x;
      if (focusColumn == 669) ++at669;
      else if (focusColumn == 671) ++at671;
      else ASSERT_EQ(focusColumn, 670) << "e " << e << " a " << a;
    }
  }
  // The documented numbers of ties: 37 land one column left and 40 one column right.
  EXPECT_EQ(at669, 37);
  EXPECT_EQ(at671, 40);
}

TEST(ComputeChartOrigin, MovesTheFocusAtTheDocumentedTies) {
  struct TieCase {
    int e, a, X0, focusColumn;
  };
  // At e 20, a 375 the origin is column 665 and the focus lands on 669; at e 105, a 500 the origin
  // is 639 and the focus lands on 671.
  for (const TieCase c : {TieCase{20, 375, 665, 669}, TieCase{105, 500, 639, 671}}) {
    const TOrbitElements elements = ElementsFromPositions({c.e, c.a, 0, 0, 0});
    const TChartOrigin origin = ComputeChartOrigin(elements);
    EXPECT_EQ(origin.X0, c.X0);
    EXPECT_EQ(
        ToChartPixel(Projection(elements).ProjectOrbitPoint({elements.SemiMajorAxis * elements.Eccentricity, 0}), origin).x,
        c.focusColumn);
  }
}

TEST(ProjectOrbitPoint, LeavesTheFocusOnTheFirstAxis) {
  const TOrbitElements tip = ElementsFromPositions({591, 270, 3292, 1363, 454});
  // a·e is formed as in the sweep above, through Extended, and then rounded to double.
  const double ae = static_cast<double>(Extended(tip.SemiMajorAxis) * tip.Eccentricity);
  const ApparentOffset focus = Projection(tip).ProjectOrbitPoint({ae, 0});
  // Exact equality: a point on the first axis keeps its u unchanged and gets a v of exactly zero,
  // even with the tip fit's nonzero angles.
  EXPECT_EQ(focus.u, ae);
  EXPECT_EQ(focus.v, 0.0);
}

}  // namespace
}  // namespace model
