// The sine and cosine table and the lookup that Cos and Sin make in it.
#include "model/TrigTable.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "model/ExtendedMath.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"
#include "model/SliderPositions.h"

namespace model::inline VORKAN_ARITHMETIC {

namespace {

// Why a table: the values are glibc's, which are not correctly rounded (133 cosines and 86
// sines of these angles are one unit in the last place off), so no other library reproduces
// them; and a table makes every processor agree with them by construction.
constexpr TrigEntry kTable[] = {
#include "model/TrigTable.inc"
};

}  // namespace

std::span<const TrigEntry> TrigTable() {
  return kTable;
}

const TrigEntry* FindTrigEntry(double angle) {
  const auto entry = std::lower_bound(std::begin(kTable), std::end(kTable), angle,
                                      [](const TrigEntry& e, double a) { return e.angle < a; });
  if (entry == std::end(kTable) || std::bit_cast<std::uint64_t>(entry->angle) != std::bit_cast<std::uint64_t>(angle))
    return nullptr;
  return entry;
}

// Where the table has no entry (the teacher's computations and tests, which set no pixel), our
// own function: the library's differs between processors.
Extended Cos(double angleRadians) {
  if (const TrigEntry* entry = FindTrigEntry(angleRadians))
    return ExtendedFromBits(entry->cosSignAndExponent, entry->cosSignificand);
  return CorrectlyRoundedCos(angleRadians);
}

Extended Sin(double angleRadians) {
  if (const TrigEntry* entry = FindTrigEntry(angleRadians))
    return ExtendedFromBits(entry->sinSignAndExponent, entry->sinSignificand);
  return CorrectlyRoundedSin(angleRadians);
}

// An extended angle that is a double is that double, table and all: one cosine for one value.
Extended Cos(Extended angleRadians) {
  const double angle = static_cast<double>(angleRadians);
  return Extended(angle) == angleRadians ? Cos(angle) : CorrectlyRoundedCos(angleRadians);
}

Extended Sin(Extended angleRadians) {
  const double angle = static_cast<double>(angleRadians);
  return Extended(angle) == angleRadians ? Sin(angle) : CorrectlyRoundedSin(angleRadians);
}

std::vector<double> TabulatedAngles() {
  std::vector<double> angles;
  // The periastron angle stores (1800 - position) * pi / 1800 for positions 0 to 3600, that
  // is every tenth of a degree from -1800 to 1800; the inclination (0 to 1800) and the node
  // angle (-900 to 900) store position * pi / 1800 with the same function, a subset of those.
  const SliderRange& periastron = kSliderRanges[2];
  for (int position = periastron.Min; position <= periastron.Max; ++position)
    angles.push_back(TenthsOfDegreeToRadians(1800 - position));
  for (const int slider : {3, 4})
    for (int position = kSliderRanges[slider].Min; position <= kSliderRanges[slider].Max; ++position)
      angles.push_back(TenthsOfDegreeToRadians(position));
  const std::vector<double>& samples = SampledEccentricAnomalies().samples;
  angles.insert(angles.end(), samples.begin(), samples.end());
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end(),
                           [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }),
               angles.end());
  return angles;
}

}  // namespace model
