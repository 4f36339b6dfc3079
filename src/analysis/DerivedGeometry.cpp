// Thiele-Innes constants, apparent ellipse and focus offset of the model orbit, and the inversion.
#include "analysis/DerivedGeometry.h"

#include <cmath>

#include "model/ExtendedPrecision.h"

namespace analysis {

namespace {

constexpr long double kScale = model::kPixelsPerArcsecond;

long double Dot(Vector2 a, Vector2 b) { return static_cast<long double>(a.x) * b.x + static_cast<long double>(a.y) * b.y; }

}  // namespace

ThieleInnes ThieleInnesOf(const model::TOrbitElements& elements) {
  // The projection's own turns, applied to the orbit's two axes (a along the periastron, a one
  // quarter turn further on), give the constants on the chart's axes whatever the conventions.
  const long double a = elements.SemiMajorAxis;
  const long double w = elements.PeriastronAngle, i = elements.Inclination, node = elements.NodeAngle;
  const auto onSky = [&](long double X, long double Y) {
    const long double X1 = std::cos(w) * X - std::sin(w) * Y;
    const long double Y1 = std::sin(w) * X + std::cos(w) * Y;
    const long double Y2 = std::cos(i) * Y1;
    return std::array<long double, 2>{std::cos(node) * X1 - std::sin(node) * Y2,
                                      std::sin(node) * X1 + std::cos(node) * Y2};
  };
  const auto periastron = onSky(a, 0);
  const auto quarter = onSky(0, a);
  return {static_cast<double>(periastron[0]), static_cast<double>(periastron[1]), static_cast<double>(quarter[0]),
          static_cast<double>(quarter[1])};
}

Ellipse ApparentEllipse(const model::TOrbitElements& elements) {
  const ThieleInnes c = ThieleInnesOf(elements);
  const long double e = elements.Eccentricity;
  // b / a is sqrt(1 - e^2) as the model stores it; a is never below 0.1 arcsecond.
  const long double minorRatio = static_cast<long double>(elements.SemiMinorAxis) / elements.SemiMajorAxis;
  const Vector2 centre{static_cast<double>(model::kObservedOrbitsFocusX - kScale * e * c.A),
                       static_cast<double>(model::kObservedOrbitsFocusY - kScale * e * c.B)};
  const Vector2 p{static_cast<double>(kScale * c.A), static_cast<double>(kScale * c.B)};
  const Vector2 q{static_cast<double>(kScale * minorRatio * c.F), static_cast<double>(kScale * minorRatio * c.G)};
  return EllipseFromConjugates(centre, p, q);
}

DerivedQuantities Derive(const model::TOrbitElements& elements) {
  DerivedQuantities d;
  d.thieleInnes = ThieleInnesOf(elements);
  d.apparent = ApparentEllipse(elements);

  // The focus is (a e, 0) of the orbital plane, with a e rounded as the projection rounds it.
  const double ae = model::FocusDistanceArcseconds(elements);
  d.focusPixel = model::ToChartPixel(model::Projection(elements).ProjectOrbitPoint({ae, 0}),
                                     model::ComputeChartOrigin(elements));

  const Ellipse& ellipse = d.apparent;
  const long double angle = ellipse.directionDegrees * model::kPi / 180;
  const long double focal = std::sqrt(std::fmax(0.0L, static_cast<long double>(ellipse.semiMajor) * ellipse.semiMajor -
                                                          static_cast<long double>(ellipse.semiMinor) * ellipse.semiMinor));
  const Vector2 f1{static_cast<double>(ellipse.centre.x + focal * std::cos(angle)),
                   static_cast<double>(ellipse.centre.y + focal * std::sin(angle))};
  const Vector2 f2{static_cast<double>(ellipse.centre.x - focal * std::cos(angle)),
                   static_cast<double>(ellipse.centre.y - focal * std::sin(angle))};
  const double d1 = std::hypot(f1.x - model::kObservedOrbitsFocusX, f1.y - model::kObservedOrbitsFocusY);
  const double d2 = std::hypot(f2.x - model::kObservedOrbitsFocusX, f2.y - model::kObservedOrbitsFocusY);
  d.apparentFocus = d1 <= d2 ? f1 : f2;
  d.focusOffsetPixels = d1 <= d2 ? d1 : d2;
  d.otherFocus = d1 <= d2 ? f2 : f1;

  // At E = 0 the point is (A, B) (1 - e) from the centre of mass, and it moves along
  // d/dE (A X + F Y, B X + G Y) = sqrt(1 - e^2) (F, G).
  const ThieleInnes& c = d.thieleInnes;
  const long double e = elements.Eccentricity;
  d.periastron = {static_cast<double>(model::kObservedOrbitsFocusX + kScale * (1 - e) * c.A),
                  static_cast<double>(model::kObservedOrbitsFocusY + kScale * (1 - e) * c.B)};
  const long double speed = std::hypot(static_cast<long double>(c.F), static_cast<long double>(c.G));
  if (speed > 0) d.motionAtPeriastron = {static_cast<double>(c.F / speed), static_cast<double>(c.G / speed)};
  return d;
}

model::TOrbitElements OrbitFromThieleInnes(const ThieleInnes& c) {
  const long double A = c.A, B = c.B, F = c.F, G = c.G;
  const long double k = (A * A + B * B + F * F + G * G) / 2;
  const long double j = A * G - B * F;  // a^2 cos i
  const long double a2 = k + std::sqrt(std::fmax(0.0L, k * k - j * j));
  model::TOrbitElements orbit;
  orbit.SemiMajorAxis = static_cast<double>(std::sqrt(a2));
  orbit.SemiMinorAxis = orbit.SemiMajorAxis;
  orbit.Inclination = a2 > 0 ? static_cast<double>(std::acos(std::fmax(-1.0L, std::fmin(1.0L, j / a2)))) : 0.0;

  // A + G = a (1 + cos i) cos(w + node), B - F = a (1 + cos i) sin(w + node), and with
  // 1 - cos i the same for w - node. Face-on (or from behind) only one of the sums is defined;
  // the node is then put at 0.
  const long double tiny = 1e-12L * std::sqrt(a2);
  const bool sumDefined = std::hypot(A + G, B - F) > tiny;
  const bool differenceDefined = std::hypot(A - G, B + F) > tiny;
  long double w = 0, node = 0;
  if (sumDefined && differenceDefined) {
    const long double sum = std::atan2(B - F, A + G);
    const long double difference = std::atan2(-(B + F), A - G);
    w = (sum + difference) / 2;
    node = (sum - difference) / 2;
  } else if (sumDefined) {
    w = std::atan2(B - F, A + G);
  } else if (differenceDefined) {
    w = std::atan2(-(B + F), A - G);
  }
  // Turning both angles by pi changes no constant: bring the node into the slider's range.
  if (node > model::kPi / 2) {
    node -= model::kPi;
    w -= model::kPi;
  } else if (node < -model::kPi / 2) {
    node += model::kPi;
    w += model::kPi;
  }
  if (w > model::kPi) w -= 2 * model::kPi;
  if (w < -model::kPi) w += 2 * model::kPi;
  orbit.PeriastronAngle = static_cast<double>(w);
  orbit.NodeAngle = static_cast<double>(node);
  return orbit;
}

std::array<model::TOrbitElements, 2> OrbitsForApparentEllipse(const Ellipse& ellipse, Vector2 focus) {
  const long double angle = ellipse.directionDegrees * model::kPi / 180;
  const Vector2 u1{static_cast<double>(std::cos(angle)), static_cast<double>(std::sin(angle))};
  const Vector2 u2{-u1.y, u1.x};
  const long double major = ellipse.semiMajor;
  const long double minor = std::fmax(static_cast<long double>(ellipse.semiMinor), 1e-9L * major);

  // The projected periastron is where the ray from the centre through the centre of mass meets
  // the ellipse; the centre of mass divides that semi-diameter in the ratio e.
  const Vector2 toFocus{focus.x - ellipse.centre.x, focus.y - ellipse.centre.y};
  const long double distance = std::hypot(static_cast<long double>(toFocus.x), static_cast<long double>(toFocus.y));
  Vector2 direction = u1;
  if (distance > 1e-9L * major)
    direction = {static_cast<double>(toFocus.x / distance), static_cast<double>(toFocus.y / distance)};
  const long double c1 = Dot(direction, u1), c2 = Dot(direction, u2);
  const long double radius = 1 / std::sqrt(c1 * c1 / (major * major) + c2 * c2 / (minor * minor));
  const long double e = std::fmin(distance / radius, 0.999L);

  // p = (major cos t, minor sin t) in the ellipse's own axes; its conjugate is
  // (-major sin t, minor cos t), up to the sense of motion.
  const long double cosT = radius * c1 / major, sinT = radius * c2 / minor;
  const long double pAlong1 = major * cosT, pAlong2 = minor * sinT;
  const long double qAlong1 = -major * sinT, qAlong2 = minor * cosT;
  const long double minorRatio = std::sqrt(1 - e * e);

  std::array<model::TOrbitElements, 2> orbits;
  for (int sense = 0; sense < 2; ++sense) {
    const long double sign = sense == 0 ? 1 : -1;
    ThieleInnes c;
    c.A = static_cast<double>((pAlong1 * u1.x + pAlong2 * u2.x) / kScale);
    c.B = static_cast<double>((pAlong1 * u1.y + pAlong2 * u2.y) / kScale);
    c.F = static_cast<double>(sign * (qAlong1 * u1.x + qAlong2 * u2.x) / (kScale * minorRatio));
    c.G = static_cast<double>(sign * (qAlong1 * u1.y + qAlong2 * u2.y) / (kScale * minorRatio));
    model::TOrbitElements orbit = OrbitFromThieleInnes(c);
    orbit.Eccentricity = static_cast<double>(e);
    orbit.SemiMinorAxis = static_cast<double>(minorRatio * orbit.SemiMajorAxis);
    orbits[sense] = orbit;
  }
  return orbits;
}

}  // namespace analysis
