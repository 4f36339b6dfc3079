// Ellipses from conjugate semi-diameters, and the distance of a point to an ellipse.
#include "analysis/Ellipse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "model/ExtendedMath.h"

namespace analysis {

Ellipse EllipseFromConjugates(Vector2 centre, Vector2 p, Vector2 q) {
  // The axes are the singular values of the matrix [p q]; their product is |det [p q]|, which
  // keeps the minor axis exact when the ellipse is seen almost edge-on.
  using model::Extended;
  const Extended sxx = Extended(p.x) * p.x + Extended(q.x) * q.x;
  const Extended syy = Extended(p.y) * p.y + Extended(q.y) * q.y;
  const Extended sxy = Extended(p.x) * p.y + Extended(q.x) * q.y;
  const Extended mean = (sxx + syy) / 2;
  const Extended half = model::Hypot((sxx - syy) / 2, sxy);
  const Extended major = model::Sqrt(mean + half);
  const Extended det = model::Abs(Extended(p.x) * q.y - Extended(p.y) * q.x);

  Ellipse e;
  e.centre = centre;
  e.semiMajor = static_cast<double>(major);
  e.semiMinor = major > 0 ? static_cast<double>(det / major) : 0.0;
  Extended degrees = model::Atan2(2 * sxy, sxx - syy) / 2 * 180 / model::kPi;
  if (degrees < 0) degrees += 180;
  // Just below 180 may round up to it as a double.
  e.directionDegrees = static_cast<double>(degrees);
  if (e.directionDegrees >= 180) e.directionDegrees -= 180;
  return e;
}

EllipseDistance::EllipseDistance(const Ellipse& e)
    : centreX_(e.centre.x), centreY_(e.centre.y), major_(e.semiMajor), minor_(e.semiMinor) {
  const model::Extended angle = e.directionDegrees * model::kPi / 180;
  cosAngle_ = static_cast<double>(model::Cos(angle));
  sinAngle_ = static_cast<double>(model::Sin(angle));
}

namespace {

// Points measured side by side: their Newton steps do not depend on each other, so the
// processor overlaps the divisions of one with those of the others.
constexpr std::size_t kLanes = 4;

}  // namespace

// By symmetry the first quadrant of the ellipse's own axes suffices: (x, y) there.
Vector2 EllipseDistance::InOwnAxes(Vector2 point) const {
  const double dx = point.x - centreX_, dy = point.y - centreY_;
  return {std::fabs(dx * cosAngle_ + dy * sinAngle_), std::fabs(-dx * sinAngle_ + dy * cosAngle_)};
}

std::optional<double> EllipseDistance::WithoutNewton(Vector2 p) const {
  const double x = p.x, y = p.y, a = major_, b = minor_;
  if (b <= 1e-12 * a) return x <= a ? y : model::HypotOfDoubles(x - a, y);  // a segment, or a point
  if (y == 0) {
    // On the major axis: inside the evolute the nearest points lie off the axis.
    const double inner = (a * a - b * b) / a;
    if (x < inner) {
      const double x0 = a * a * x / (a * a - b * b);
      const double y0 = b * std::sqrt(std::max(0.0, 1 - (x0 / a) * (x0 / a)));
      return model::HypotOfDoubles(x0 - x, y0);
    }
    return std::fabs(x - a);
  }
  if (x == 0) return std::fabs(y - b);
  return std::nullopt;
}

// The foot point is (a^2 x / (s + a^2 - b^2), b^2 y / s) for the root s of
// f(s) = (a x / (s + a^2 - b^2))^2 + (b y / s)^2 - 1, which falls and is convex for s > 0
// (s is Eberly's t + b^2, so that a point near the major axis, where s is tiny, keeps its
// digits). Each term is at most 1 at the root, so s starts at the larger of the two bounds
// this gives, left of the root, from where Newton's steps rise to it monotonically. Each
// point takes exactly the steps it would take alone.
template <std::size_t N>
void EllipseDistance::Newton(const std::array<Vector2, N>& p, std::size_t count, std::array<double, N>& distance) const {
  const double a = major_, b = minor_;
  const double a2 = a * a, b2 = b * b, d2 = a2 - b2;
  std::array<double, N> s;
  std::array<bool, N> done;
  for (std::size_t l = 0; l < count; ++l) {
    s[l] = std::max(b * p[l].y, a * p[l].x - d2);
    done[l] = false;
  }
  for (int step = 0; step < 100; ++step) {
    bool running = false;
    for (std::size_t l = 0; l < count; ++l) {
      if (done[l]) continue;
      const double pa = a * p[l].x / (s[l] + d2), pb = b * p[l].y / s[l];
      const double f = pa * pa + pb * pb - 1;
      if (f <= 0) {
        done[l] = true;
        continue;
      }
      const double slope = -2 * (pa * pa / (s[l] + d2) + pb * pb / s[l]);
      const double ds = -f / slope;
      s[l] += ds;
      if (ds <= 1e-15 * s[l]) done[l] = true;
      running = running || !done[l];
    }
    if (!running) break;
  }
  for (std::size_t l = 0; l < count; ++l) {
    const double fx = a2 * p[l].x / (s[l] + d2) - p[l].x, fy = b2 * p[l].y / s[l] - p[l].y;
    distance[l] = std::sqrt(fx * fx + fy * fy);
  }
}

double EllipseDistance::operator()(Vector2 point) const {
  const Vector2 p = InOwnAxes(point);
  if (const std::optional<double> d = WithoutNewton(p)) return *d;
  std::array<double, 1> distance;
  Newton(std::array<Vector2, 1>{p}, 1, distance);
  return distance[0];
}

void EllipseDistance::Distances(std::span<const Vector2> points, std::span<double> distances) const {
  std::array<Vector2, kLanes> lanes;
  std::array<std::size_t, kLanes> index;
  std::array<double, kLanes> found;
  std::size_t count = 0;
  const auto run = [&] {
    Newton(lanes, count, found);
    for (std::size_t l = 0; l < count; ++l) distances[index[l]] = found[l];
    count = 0;
  };
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Vector2 p = InOwnAxes(points[k]);
    if (const std::optional<double> d = WithoutNewton(p)) {
      distances[k] = *d;
      continue;
    }
    lanes[count] = p;
    index[count++] = k;
    if (count == kLanes) run();
  }
  if (count > 0) run();
}

double DistanceToEllipse(const Ellipse& ellipse, Vector2 point) { return EllipseDistance(ellipse)(point); }

}  // namespace analysis
