// Thiele-Innes constants, apparent ellipse and focus offset of the model orbit, and the inversion.
#include "analysis/DerivedGeometry.h"

#include "model/ExtendedMath.h"

namespace analysis {

namespace {

using model::Extended;

const Extended kScale = model::kPixelsPerArcsecond;

// The thresholds below as the extended numbers nearest to them, as the literals 1e-12L, 1e-9L
// and 0.999L have always given them.
constexpr Extended kFaceOnTolerance = model::ExtendedConstant(0x3FD7, 0x8CBCCC096F5088CCu, 1e-12L);
constexpr Extended kDegenerateTolerance = model::ExtendedConstant(0x3FE1, 0x89705F4136B4A597u, 1e-9L);
constexpr Extended kLargestEccentricity = model::ExtendedConstant(0x3FFE, 0xFFBE76C8B4395810u, 0.999L);

Extended Dot(Vector2 a, Vector2 b) { return Extended(a.x) * b.x + Extended(a.y) * b.y; }

}  // namespace

ThieleInnes ThieleInnesOf(const model::TOrbitElements& elements) {
  // The projection's own turns, applied to the orbit's two axes (a along the periastron, a one
  // quarter turn further on), give the constants on the chart's axes whatever the conventions.
  // The program's cosines and sines: its table for the sliders' angles.
  const Extended a = elements.SemiMajorAxis;
  const Extended cosW = model::Cos(elements.PeriastronAngle), sinW = model::Sin(elements.PeriastronAngle);
  const Extended cosI = model::Cos(elements.Inclination);
  const Extended cosNode = model::Cos(elements.NodeAngle), sinNode = model::Sin(elements.NodeAngle);
  const auto onSky = [&](Extended X, Extended Y) {
    const Extended X1 = cosW * X - sinW * Y;
    const Extended Y1 = sinW * X + cosW * Y;
    const Extended Y2 = cosI * Y1;
    return std::array<Extended, 2>{cosNode * X1 - sinNode * Y2, sinNode * X1 + cosNode * Y2};
  };
  const auto periastron = onSky(a, 0);
  const auto quarter = onSky(0, a);
  return {static_cast<double>(periastron[0]), static_cast<double>(periastron[1]), static_cast<double>(quarter[0]),
          static_cast<double>(quarter[1])};
}

Ellipse ApparentEllipse(const model::TOrbitElements& elements) {
  const ThieleInnes c = ThieleInnesOf(elements);
  const Extended e = elements.Eccentricity;
  // b / a is sqrt(1 - e^2) as the model stores it; a is never below 0.1 arcsecond.
  const Extended minorRatio = Extended(elements.SemiMinorAxis) / elements.SemiMajorAxis;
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
  const Extended angle = ellipse.directionDegrees * model::kPi / 180;
  const Extended focal = model::Sqrt(model::Fmax(0, Extended(ellipse.semiMajor) * ellipse.semiMajor -
                                                       Extended(ellipse.semiMinor) * ellipse.semiMinor));
  const Extended cosAngle = model::Cos(angle), sinAngle = model::Sin(angle);
  const Vector2 f1{static_cast<double>(ellipse.centre.x + focal * cosAngle),
                   static_cast<double>(ellipse.centre.y + focal * sinAngle)};
  const Vector2 f2{static_cast<double>(ellipse.centre.x - focal * cosAngle),
                   static_cast<double>(ellipse.centre.y - focal * sinAngle)};
  const double d1 = model::HypotOfDoubles(f1.x - model::kObservedOrbitsFocusX, f1.y - model::kObservedOrbitsFocusY);
  const double d2 = model::HypotOfDoubles(f2.x - model::kObservedOrbitsFocusX, f2.y - model::kObservedOrbitsFocusY);
  d.apparentFocus = d1 <= d2 ? f1 : f2;
  d.focusOffsetPixels = d1 <= d2 ? d1 : d2;
  d.otherFocus = d1 <= d2 ? f2 : f1;

  // At E = 0 the point is (A, B) (1 - e) from the centre of mass, and it moves along
  // d/dE (A X + F Y, B X + G Y) = sqrt(1 - e^2) (F, G).
  const ThieleInnes& c = d.thieleInnes;
  const Extended e = elements.Eccentricity;
  d.periastron = {static_cast<double>(model::kObservedOrbitsFocusX + kScale * (1 - e) * c.A),
                  static_cast<double>(model::kObservedOrbitsFocusY + kScale * (1 - e) * c.B)};
  const Extended speed = model::Hypot(c.F, c.G);
  if (speed > 0) d.motionAtPeriastron = {static_cast<double>(c.F / speed), static_cast<double>(c.G / speed)};
  return d;
}

model::TOrbitElements OrbitFromThieleInnes(const ThieleInnes& c) {
  const Extended A = c.A, B = c.B, F = c.F, G = c.G;
  const Extended k = (A * A + B * B + F * F + G * G) / 2;
  const Extended j = A * G - B * F;  // a^2 cos i
  const Extended a2 = k + model::Sqrt(model::Fmax(0, k * k - j * j));
  model::TOrbitElements orbit;
  orbit.SemiMajorAxis = static_cast<double>(model::Sqrt(a2));
  orbit.SemiMinorAxis = orbit.SemiMajorAxis;
  orbit.Inclination = a2 > 0 ? static_cast<double>(model::Acos(model::Fmax(-1, model::Fmin(1, j / a2)))) : 0.0;

  // A + G = a (1 + cos i) cos(w + node), B - F = a (1 + cos i) sin(w + node), and with
  // 1 - cos i the same for w - node. Face-on (or from behind) only one of the sums is defined;
  // the node is then put at 0.
  const Extended tiny = kFaceOnTolerance * model::Sqrt(a2);
  const bool sumDefined = model::Hypot(A + G, B - F) > tiny;
  const bool differenceDefined = model::Hypot(A - G, B + F) > tiny;
  Extended w = 0, node = 0;
  if (sumDefined && differenceDefined) {
    const Extended sum = model::Atan2(B - F, A + G);
    const Extended difference = model::Atan2(-(B + F), A - G);
    w = (sum + difference) / 2;
    node = (sum - difference) / 2;
  } else if (sumDefined) {
    w = model::Atan2(B - F, A + G);
  } else if (differenceDefined) {
    w = model::Atan2(-(B + F), A - G);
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
  const Extended angle = ellipse.directionDegrees * model::kPi / 180;
  const Vector2 u1{static_cast<double>(model::Cos(angle)), static_cast<double>(model::Sin(angle))};
  const Vector2 u2{-u1.y, u1.x};
  const Extended major = ellipse.semiMajor;
  const Extended minor = model::Fmax(ellipse.semiMinor, kDegenerateTolerance * major);

  // The projected periastron is where the ray from the centre through the centre of mass meets
  // the ellipse; the centre of mass divides that semi-diameter in the ratio e.
  const Vector2 toFocus{focus.x - ellipse.centre.x, focus.y - ellipse.centre.y};
  const Extended distance = model::Hypot(toFocus.x, toFocus.y);
  Vector2 direction = u1;
  if (distance > kDegenerateTolerance * major)
    direction = {static_cast<double>(toFocus.x / distance), static_cast<double>(toFocus.y / distance)};
  const Extended c1 = Dot(direction, u1), c2 = Dot(direction, u2);
  const Extended radius = 1 / model::Sqrt(c1 * c1 / (major * major) + c2 * c2 / (minor * minor));
  const Extended e = model::Fmin(distance / radius, kLargestEccentricity);

  // p = (major cos t, minor sin t) in the ellipse's own axes; its conjugate is
  // (-major sin t, minor cos t), up to the sense of motion.
  const Extended cosT = radius * c1 / major, sinT = radius * c2 / minor;
  const Extended pAlong1 = major * cosT, pAlong2 = minor * sinT;
  const Extended qAlong1 = -major * sinT, qAlong2 = minor * cosT;
  const Extended minorRatio = model::Sqrt(1 - e * e);

  std::array<model::TOrbitElements, 2> orbits;
  for (int sense = 0; sense < 2; ++sense) {
    const Extended sign = sense == 0 ? 1 : -1;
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
