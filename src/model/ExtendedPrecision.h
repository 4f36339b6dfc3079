// The arithmetic rules of the chart: 80-bit extended intermediates, ties-to-even pixels.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/SoftExtended.h"

// The chart's pixels are defined in the x87 extended format (64-bit significand, 15-bit
// exponent, round to nearest with ties to even). With GCC or clang on x86 that is the
// hardware's long double, the fastest way there is. Everywhere else (ARM64, WebAssembly,
// MSVC, whose long double is another format), and wherever the build asks for it with
// VORKAN_SOFT_EXTENDED=1, the same format is computed in software, bit for bit.
#ifndef VORKAN_SOFT_EXTENDED
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && __LDBL_MANT_DIG__ == 64
#define VORKAN_SOFT_EXTENDED 0
#else
#define VORKAN_SOFT_EXTENDED 1
#endif
#endif

// The model and the chart live in an inline namespace named after their arithmetic, so that
// one program (the benchmark, the tests that compare the two) can link both builds side by
// side; everyone else writes model:: and chart:: as usual.
#if VORKAN_SOFT_EXTENDED
#define VORKAN_ARITHMETIC soft_extended
#else
#define VORKAN_ARITHMETIC x87_extended
#endif

namespace model::inline VORKAN_ARITHMETIC {

#if VORKAN_SOFT_EXTENDED

using Extended = SoftExtended;

// An extended number that no double holds: its bits here, the literal in the x87 build.
constexpr Extended ExtendedConstant(std::uint16_t signAndExponent, std::uint64_t significand, long double) {
  return SoftExtended::FromBits(signAndExponent, significand);
}

inline Extended ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(signAndExponent, significand);
}

inline std::uint16_t SignAndExponentOf(Extended value) {
  return value.SignAndExponent();
}

inline std::uint64_t SignificandOf(Extended value) {
  return value.Significand();
}

// Sqrt, RoundHalfEven and IsFinite of a SoftExtended are the ones in SoftExtended.h.

#else

using Extended = long double;

// The compiler rounds the literal to the same bits; a test compares the two builds' constants.
constexpr Extended ExtendedConstant(std::uint16_t, std::uint64_t, long double literal) {
  return literal;
}

// The x87 format in memory: the significand, then sign and exponent, little-endian.
inline Extended ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  long double value = 0;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
  return value;
}

inline std::uint16_t SignAndExponentOf(Extended value) {
  std::uint16_t signAndExponent;
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof(std::uint64_t), sizeof signAndExponent);
  return signAndExponent;
}

inline std::uint64_t SignificandOf(Extended value) {
  std::uint64_t significand;
  std::memcpy(&significand, &value, sizeof significand);
  return significand;
}

inline Extended Sqrt(Extended value) {
  return std::sqrt(value);
}

// Nearest integer, ties to the even one (482.5 -> 482, -0.5 -> 0), in the default rounding
// mode, which the program never changes. One x87 integer store does it; the library's
// nearbyintl saves and restores the whole floating-point environment for every pixel, and
// even lrintl is a call that costs more than the projection of the pixel itself.
// The values rounded here are pixel coordinates, far inside the int range.
inline int RoundHalfEven(Extended value) {
  int result;
  asm("fistpl %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

inline bool IsFinite(Extended value) {
  return std::isfinite(value);
}

#endif

// The extended-precision number nearest to pi, 3.1415926535897932385 (slightly above pi).
inline constexpr Extended kPi = ExtendedConstant(0x4000, 0xC90FDAA22168C235u, 3.14159265358979323846264338327950288L);

// Cosine and sine in extended precision. For every angle the program can meet (the element
// angles of all slider positions and the sampled eccentric anomalies, all doubles) the value
// comes from one committed table, so that every processor and both arithmetics give the bits
// the x87 build has always drawn with; any other angle (the teacher's computations) gets our
// own correctly rounded function (ExtendedMath.h), the same bits everywhere too.
Extended Cos(double angleRadians);
Extended Sin(double angleRadians);
Extended Cos(Extended angleRadians);
Extended Sin(Extended angleRadians);

}  // namespace model
