// The five slider positions, the orbit model's only input: ranges, design positions and presets.
#pragma once

#include <array>
#include <cstddef>

namespace model {

// Positions of ScrollBar1 to ScrollBar5, in that order: eccentricity in thousandths,
// semi-major axis in hundredths of an arcsecond, displayed periastron angle, inclination
// and node angle in tenths of a degree. A default SliderPositions holds the design
// positions, the ones the window starts with.
struct SliderPositions {
  int Eccentricity = 591;
  int SemiMajorAxis = 270;
  int PeriastronAngle = 0;
  int Inclination = 550;
  int NodeAngle = 0;

  friend bool operator==(const SliderPositions&, const SliderPositions&) = default;
};

struct SliderRange {
  const char* name;  // as the command line and messages call it
  int Min;
  int Max;
  int Design;
};

inline constexpr std::size_t kSliderCount = 5;

inline constexpr SliderPositions kDesignPositions{};

inline constexpr std::array<SliderRange, kSliderCount> kSliderRanges = {{
    {"eccentricity", 0, 1000, kDesignPositions.Eccentricity},
    {"semi-major axis", 10, 550, kDesignPositions.SemiMajorAxis},
    {"periastron angle", 0, 3600, kDesignPositions.PeriastronAngle},
    {"inclination", 0, 1800, kDesignPositions.Inclination},
    {"node angle", -900, 900, kDesignPositions.NodeAngle},
}};

// What the preset buttons set: "Vorkan" gives the eccentricity (0.591) or the node angle (45.4
// degrees) of Vorkan's observed orbits, "Null" puts an angle to 0. The semi-major axis has none.
inline constexpr int kVorkanEccentricity = 591;
inline constexpr int kVorkanNodeAngle = 454;
inline constexpr int kNullAngle = 0;

// The positions as an array in slider order, and back.
inline std::array<int, kSliderCount> AsArray(const SliderPositions& p) {
  return {p.Eccentricity, p.SemiMajorAxis, p.PeriastronAngle, p.Inclination, p.NodeAngle};
}

inline SliderPositions FromArray(const std::array<int, kSliderCount>& a) {
  return {a[0], a[1], a[2], a[3], a[4]};
}

}  // namespace model
