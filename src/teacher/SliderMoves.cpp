// The moves from one set of slider positions to another.
#include "teacher/SliderMoves.h"

namespace teacher {

std::vector<SliderMove> MovesTo(const model::SliderPositions& from, const model::SliderPositions& to) {
  const auto a = model::AsArray(from);
  const auto b = model::AsArray(to);
  std::vector<SliderMove> moves;
  for (std::size_t k = 0; k < model::kSliderCount; ++k)
    if (a[k] != b[k]) moves.push_back({static_cast<int>(k), b[k]});
  return moves;
}

}  // namespace teacher
