// Slider positions to orbital elements and their display texts.
#include "model/OrbitElements.h"

#include <cmath>

#include "model/ExtendedPrecision.h"
#include "model/NumberText.h"

namespace model {

namespace {

// position * pi / 1800: the product first, then the quotient, both extended.
long double TenthsOfDegreeToRadians(int position) {
  return static_cast<long double>(position) * kPi / 1800;
}

}  // namespace

TOrbitElements ElementsFromPositions(const SliderPositions& positions) {
  TOrbitElements elements;
  elements.Eccentricity = static_cast<double>(positions.Eccentricity / 1000.0L);
  elements.SemiMajorAxis = static_cast<double>(positions.SemiMajorAxis / 100.0L);
  // The stored periastron angle runs against the displayed one: 0 degrees is pi, 360 is -pi.
  elements.PeriastronAngle = static_cast<double>(TenthsOfDegreeToRadians(1800 - positions.PeriastronAngle));
  elements.Inclination = static_cast<double>(TenthsOfDegreeToRadians(positions.Inclination));
  // b from the e and a just stored, not from the positions.
  const long double e = elements.Eccentricity;
  elements.SemiMinorAxis = static_cast<double>(std::sqrt(1.0L - e * e) * elements.SemiMajorAxis);
  elements.NodeAngle = static_cast<double>(TenthsOfDegreeToRadians(positions.NodeAngle));
  return elements;
}

ElementTexts ElementTextsFor(const SliderPositions& positions, const TOrbitElements& elements,
                             char decimalSeparator) {
  // The angles are shown in degrees straight from the positions, unrounded to a double.
  return {
      FormatGeneral(elements.Eccentricity, decimalSeparator),
      FormatGeneral(elements.SemiMajorAxis, decimalSeparator),
      FormatGeneral(positions.PeriastronAngle / 10.0L, decimalSeparator),
      FormatGeneral(positions.Inclination / 10.0L, decimalSeparator),
      FormatGeneral(positions.NodeAngle / 10.0L, decimalSeparator),
  };
}

}  // namespace model
