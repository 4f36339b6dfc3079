// 128-bit unsigned integers as two 64-bit halves, for the software extended arithmetic.
#pragma once

#include <bit>
#include <cstdint>

// GCC and clang (also emscripten's for WebAssembly) have unsigned __int128, which turns the
// 64 x 64 -> 128-bit product into one or two instructions; MSVC has not, so a portable
// version in 32-bit halves stands beside it. VORKAN_PORTABLE_WIDE_INTEGER forces the portable
// one, so that the tests can check it on a machine that has both.
#if defined(__SIZEOF_INT128__) && !defined(VORKAN_PORTABLE_WIDE_INTEGER)
#define VORKAN_HAVE_INT128 1
#else
#define VORKAN_HAVE_INT128 0
#endif

namespace model::wide {

#if VORKAN_HAVE_INT128
__extension__ typedef unsigned __int128 NativeU128;  // __extension__: no -Wpedantic warning
#endif

struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
  friend constexpr bool operator==(U128, U128) = default;
};

constexpr bool Less(U128 a, U128 b) {
  return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
}

constexpr U128 Add(U128 a, U128 b) {
  const std::uint64_t lo = a.lo + b.lo;
  return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

constexpr U128 Subtract(U128 a, U128 b) {  // a >= b
  return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

constexpr int CountLeadingZeros(U128 a) {
  return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

constexpr U128 ShiftLeft(U128 a, int n) {  // 0 <= n < 128
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {a.hi << n | a.lo >> (64 - n), a.lo << n};
}

// Shifts right by any n >= 0; the bits shifted out are or-ed into sticky, as rounding needs
// to know only whether anything nonzero fell off.
constexpr U128 ShiftRightSticky(U128 a, int n, bool& sticky) {
  if (n == 0) return a;
  if (n >= 128) {
    sticky |= (a.hi | a.lo) != 0;
    return {0, 0};
  }
  if (n >= 64) {
    const int m = n - 64;
    sticky |= a.lo != 0 || (m > 0 && (a.hi << (64 - m)) != 0);
    return {0, m == 0 ? a.hi : a.hi >> m};
  }
  sticky |= (a.lo << (64 - n)) != 0;
  return {a.hi >> n, a.lo >> n | a.hi << (64 - n)};
}

constexpr U128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle sum has at most 34 bits (three terms under 2^32 each), so it cannot overflow.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
#if VORKAN_HAVE_INT128
  const NativeU128 p = static_cast<NativeU128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  return MultiplyPortable(a, b);
#endif
}

// (hi * 2^64 + lo) / divisor and its remainder, for hi < divisor (so the quotient fits in 64
// bits). Bit by bit where there is no 128-bit type: 64 steps, fine for the few divisions the
// program makes.
struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

constexpr QuotientRemainder DividePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor) {
  std::uint64_t remainder = hi, quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    // The remainder is below the divisor, so doubling it needs 65 bits: the carry is the 65th.
    const bool carry = remainder >> 63;
    remainder = remainder << 1 | (lo >> bit & 1u);
    quotient <<= 1;
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1u;
    }
  }
  return {quotient, remainder};
}

constexpr QuotientRemainder Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor) {
#if VORKAN_HAVE_INT128
  const NativeU128 n = static_cast<NativeU128>(hi) << 64 | lo;
  return {static_cast<std::uint64_t>(n / divisor), static_cast<std::uint64_t>(n % divisor)};
#else
  return DividePortable(hi, lo, divisor);
#endif
}

}  // namespace model::wide
