// The arithmetic rules of the chart: 80-bit extended intermediates, ties-to-even pixels.
#pragma once

#include <cmath>
#include <limits>

namespace model {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the chart's pixels are defined in the x87 extended format: long double must have a 64-bit significand");

// The extended-precision number nearest to pi, 3.1415926535897932385 (slightly above pi).
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Nearest integer, ties to the even one (482.5 -> 482, -0.5 -> 0); relies on the default
// rounding mode, which the program never changes. lrintl is one x87 store, where
// nearbyintl saves and restores the whole floating-point environment on every pixel.
inline int RoundHalfEven(long double value) {
  return static_cast<int>(std::lrintl(value));
}

}  // namespace model
