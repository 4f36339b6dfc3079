// Keplerian elements of the model orbit, converted from the slider positions.
#pragma once

#include <array>
#include <string>

#include "model/ExtendedPrecision.h"
#include "model/SliderPositions.h"

namespace model::inline VORKAN_ARITHMETIC {

// The record that ReadElements fills: six doubles, each rounded from an extended result
// where it is stored.
struct TOrbitElements {
  double Eccentricity = 0;     // e
  double SemiMajorAxis = 0;    // a, arcseconds
  double SemiMinorAxis = 0;    // b = sqrt(1 - e*e) * a, arcseconds
  double PeriastronAngle = 0;  // pi minus the displayed angle, radians
  double Inclination = 0;      // i, radians
  double NodeAngle = 0;        // Omega, radians

  friend bool operator==(const TOrbitElements&, const TOrbitElements&) = default;
};

TOrbitElements ElementsFromPositions(const SliderPositions& positions);

// A slider angle in tenths of a degree as the elements store it: position * pi / 1800 in
// extended precision, rounded to a double. The periastron angle takes 1800 minus its position.
double TenthsOfDegreeToRadians(int position);

// The texts of Edit1 to Edit5.
using ElementTexts = std::array<std::string, kSliderCount>;

// Edit1 and Edit2 show the stored e and a; Edit3 to Edit5 show position / 10 in degrees.
ElementTexts ElementTextsFor(const SliderPositions& positions, const TOrbitElements& elements,
                             char decimalSeparator);

}  // namespace model
