// Slider positions to orbital elements and their display texts.
#include "model/OrbitElements.h"

#include "model/ExtendedPrecision.h"
#include "model/NumberText.h"

namespace model::inline VORKAN_ARITHMETIC {

double TenthsOfDegreeToRadians(int position) {
  // The product first, then the quotient, both extended; rounded once, where it is stored.
  return static_cast<double>(Extended(position) * kPi / 1800);
}

TOrbitElements ElementsFromPositions(const SliderPositions& positions) {
  TOrbitElements elements;
  elements.Eccentricity = static_cast<double>(Extended(positions.Eccentricity) / 1000);
  elements.SemiMajorAxis = static_cast<double>(Extended(positions.SemiMajorAxis) / 100);
  // The stored periastron angle runs against the displayed one: 0 degrees is pi, 360 is -pi.
  elements.PeriastronAngle = TenthsOfDegreeToRadians(1800 - positions.PeriastronAngle);
  elements.Inclination = TenthsOfDegreeToRadians(positions.Inclination);
  // b from the e and a just stored, not from the positions.
  const Extended e = elements.Eccentricity;
  elements.SemiMinorAxis = static_cast<double>(Sqrt(1 - e * e) * elements.SemiMajorAxis);
  elements.NodeAngle = TenthsOfDegreeToRadians(positions.NodeAngle);
  return elements;
}

ElementTexts ElementTextsFor(const SliderPositions& positions, const TOrbitElements& elements,
                             char decimalSeparator) {
  // The angles are shown in degrees straight from the positions, unrounded to a double.
  return {
      FormatGeneral(elements.Eccentricity, decimalSeparator),
      FormatGeneral(elements.SemiMajorAxis, decimalSeparator),
      FormatGeneral(Extended(positions.PeriastronAngle) / 10, decimalSeparator),
      FormatGeneral(Extended(positions.Inclination) / 10, decimalSeparator),
      FormatGeneral(Extended(positions.NodeAngle) / 10, decimalSeparator),
  };
}

}  // namespace model
