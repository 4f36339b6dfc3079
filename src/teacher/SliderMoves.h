// Which sliders a solution button moves, and where: each goes through its normal change path.
#pragma once

#include <vector>

#include "model/SliderPositions.h"

namespace teacher {

// slider 0 .. 4 is ScrollBar1 .. ScrollBar5 (eccentricity, semi-major axis, periastron angle,
// inclination, node angle).
struct SliderMove {
  int slider = 0;
  int position = 0;

  friend bool operator==(const SliderMove&, const SliderMove&) = default;
};

// The sliders whose position differs, in slider order: setting each raises its change
// handler, one refresh sequence per slider that moves, as a preset button's slider does.
// A slider already in place is left alone, so a solution shown twice composes nothing.
std::vector<SliderMove> MovesTo(const model::SliderPositions& from, const model::SliderPositions& to);

}  // namespace teacher
