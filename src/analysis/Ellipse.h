// Ellipses in picture pixels: from two conjugate semi-diameters, and the distance of a point to one.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace analysis {

struct Vector2 {
  double x = 0;
  double y = 0;
};

// An ellipse in pixels, y downward.
struct Ellipse {
  Vector2 centre;
  double semiMajor = 0;
  double semiMinor = 0;
  double directionDegrees = 0;  // of the major axis, from +x turning towards +y, in [0, 180)
};

// The ellipse of the points centre + p cos t + q sin t (p and q conjugate semi-diameters).
Ellipse EllipseFromConjugates(Vector2 centre, Vector2 p, Vector2 q);

// The distance from points to one ellipse, its axes turned once for many queries: the nearest
// point is found by Newton's method on the monotone equation of its foot point; a degenerate
// ellipse is a segment.
class EllipseDistance {
 public:
  explicit EllipseDistance(const Ellipse& ellipse);
  double operator()(Vector2 point) const;

  // The distances of many points, each exactly as operator() gives it, but faster: the Newton
  // steps of several points run side by side. `distances` holds as many as `points`.
  void Distances(std::span<const Vector2> points, std::span<double> distances) const;

 private:
  Vector2 InOwnAxes(Vector2 point) const;
  std::optional<double> WithoutNewton(Vector2 inOwnAxes) const;
  template <std::size_t N>
  void Newton(const std::array<Vector2, N>& inOwnAxes, std::size_t count, std::array<double, N>& distance) const;

  double centreX_, centreY_;
  double cosAngle_, sinAngle_;
  double major_, minor_;
};

// Pixels. A seam: only tests call it; the scorer measures with EllipseDistance, the same code.
double DistanceToEllipse(const Ellipse& ellipse, Vector2 point);

}  // namespace analysis
