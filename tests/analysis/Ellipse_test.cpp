// Distances to an ellipse measured many at a time: the same bits as one at a time.
#include "analysis/Ellipse.h"

#include <vector>

#include <gtest/gtest.h>

namespace analysis {
namespace {

TEST(EllipseDistance, ManyAtATimeGiveTheSameBitsAsOneAtATime) {
  const Ellipse ellipses[] = {
      {{566.2, 370.8}, 143.3, 89.8, 33.8},  // the blue ellipse of the picture
      {{5, 5}, 50, 50, 0},                  // a circle
      {{0, 0}, 80, 0, 120},                 // edge-on: a segment
      {{-3, 2}, 200, 3, 10},                // almost a segment
  };
  for (const Ellipse& e : ellipses) {
    SCOPED_TRACE(::testing::Message() << e.semiMajor << " x " << e.semiMinor);
    // Points of every kind in one run: off the axes, on them (which skip Newton's steps),
    // the centre, and a count that leaves a part-filled batch at the end.
    std::vector<Vector2> points{e.centre, {e.centre.x + 1, e.centre.y}};
    for (double x = -230; x <= 230; x += 23)
      for (double y = -170; y <= 170; y += 19) points.push_back({e.centre.x + x, e.centre.y + y});
    points.push_back({e.centre.x, e.centre.y + 7});
    const EllipseDistance distance(e);
    std::vector<double> many(points.size());
    distance.Distances(points, many);
    for (std::size_t k = 0; k < points.size(); ++k)
      ASSERT_EQ(many[k], distance(points[k])) << points[k].x << "," << points[k].y;
  }
}

}  // namespace
}  // namespace analysis
