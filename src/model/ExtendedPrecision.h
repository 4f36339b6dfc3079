// The arithmetic rules of the chart: 80-bit extended intermediates, ties-to-even pixels.
#pragma once

#include <cmath>
#include <limits>

namespace model {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the chart's pixels are defined in the x87 extended format: long double must have a 64-bit significand");

// The extended-precision number nearest to pi, 3.1415926535897932385 (slightly above pi).
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Nearest integer, ties to the even one (482.5 -> 482, -0.5 -> 0), in the default rounding
// mode, which the program never changes. One x87 integer store does it; the library's
// nearbyintl saves and restores the whole floating-point environment for every pixel, and
// even lrintl is a call that costs more than the projection of the pixel itself.
// The values rounded here are pixel coordinates, far inside the int range.
inline int RoundHalfEven(long double value) {
  int result;
  asm("fistpl %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

}  // namespace model
