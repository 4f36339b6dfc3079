// The x87 extended format in software: arithmetic, square root, conversions and comparisons.
#include "model/SoftExtended.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "model/WideInteger.h"

namespace model {

namespace {

using wide::U128;

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;  // infinities and NaNs
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// What the x87 answers when an operation has no meaningful result (0/0, inf - inf, sqrt(-1))
// or meets an encoding it does not support: a negative quiet NaN.
constexpr SoftExtended kIndefinite = SoftExtended::FromBits(0xFFFF, 0xC000000000000000u);

// Where long double is the x87 format itself (GCC and clang on x86), its bits are the value.
constexpr bool kLongDoubleIsX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | kMaxExponent), kIntegerBit);
}

SoftExtended Zero(bool negative) {
  return SoftExtended::FromBits(negative ? kSignBit : 0, 0);
}

SoftExtended Quiet(SoftExtended nan) {
  return SoftExtended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuietBit);
}

enum class Kind { Zero, Finite, Infinity, NaN, Unsupported };

// A value taken apart. A finite value is significand * 2^(exponent - kBias - 63) with the
// significand's top bit set: denormals are normalized here, their exponent going below 1,
// so that the arithmetic needs no case for them.
struct Unpacked {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// A normal number: the common case, taken first everywhere.
bool IsNormal(SoftExtended x) {
  const unsigned exponent = x.SignAndExponent() & kMaxExponent;
  return exponent - 1 < kMaxExponent - 1 && (x.Significand() & kIntegerBit);
}

Unpacked Unpack(SoftExtended x) {
  const bool negative = (x.SignAndExponent() & kSignBit) != 0;
  if (IsNormal(x)) return {Kind::Finite, negative, x.SignAndExponent() & kMaxExponent, x.Significand()};
  const int exponent = x.SignAndExponent() & kMaxExponent;
  const std::uint64_t significand = x.Significand();
  if (exponent == kMaxExponent) {
    // Without the integer bit these are the 8087's pseudo-infinities and pseudo-NaNs.
    if (!(significand & kIntegerBit)) return {Kind::Unsupported, negative, exponent, significand};
    return {(significand << 1) == 0 ? Kind::Infinity : Kind::NaN, negative, exponent, significand};
  }
  if (exponent == 0) {
    if (significand == 0) return {Kind::Zero, negative, 0, 0};
    // Denormals and pseudo-denormals (integer bit set) both have the scale of exponent 1.
    const int shift = std::countl_zero(significand);
    return {Kind::Finite, negative, 1 - shift, significand << shift};
  }
  // An unnormal: a nonzero exponent without the integer bit.
  if (!(significand & kIntegerBit)) return {Kind::Unsupported, negative, exponent, significand};
  return {Kind::Finite, negative, exponent, significand};
}

// The x87's choice when an operand is a NaN: a quiet NaN beats a signalling one; between two
// of the same kind the larger significand wins, and on equal significands the positive one.
// The result is quiet.
SoftExtended PropagateNaN(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub) {
  if (ua.kind != Kind::NaN) return Quiet(b);
  if (ub.kind != Kind::NaN) return Quiet(a);
  const bool aQuiet = (ua.significand & kQuietBit) != 0, bQuiet = (ub.significand & kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (ua.significand != ub.significand) return Quiet(ua.significand > ub.significand ? a : b);
  return Quiet(ua.negative ? b : a);
}

// Rounds significand * 2^(exponent - kBias - 127), plus a nonzero remainder below it when
// sticky, to the format: to nearest, ties to even, with gradual underflow (a result below
// the normal range is shifted to exponent 1 first and then rounded, as IEEE 754 and the x87
// do), and to infinity on overflow. The significand must not be zero.
SoftExtended RoundAndPack(bool negative, int exponent, U128 significand, bool sticky) {
  if (!(significand.hi & kIntegerBit)) {
    const int shift = wide::CountLeadingZeros(significand);
    significand = wide::ShiftLeft(significand, shift);
    exponent -= shift;
  }
  if (exponent <= 0) {
    significand = wide::ShiftRightSticky(significand, 1 - exponent, sticky);
    exponent = 0;
  }
  // Up when the rest is above half, or exactly half and the last kept bit odd. Written
  // without branches: which way a rounding goes is unpredictable, and a mispredicted branch
  // costs more than the arithmetic.
  std::uint64_t result = significand.hi;
  const std::uint64_t roundBit = significand.lo >> 63;
  const std::uint64_t belowRoundBit = ((significand.lo << 1) != 0) | sticky;
  result += roundBit & (belowRoundBit | (result & 1u));
  if (result < significand.hi) {  // carried out of the top: 1.111...1 rounded up to 10.000...0
    result = kIntegerBit;
    ++exponent;
  }
  if (exponent == 0 && (result & kIntegerBit)) exponent = 1;  // a denormal rounded up to the smallest normal
  if (exponent >= kMaxExponent) return Infinity(negative);
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | exponent), result);
}

// A finite nonzero unpacked value written back in canonical form (a pseudo-denormal comes
// out with exponent 1, as any x87 result does).
SoftExtended Repack(bool negative, const Unpacked& u) {
  return RoundAndPack(negative, u.exponent, {u.significand, 0}, false);
}

// The sum of two finite nonzero values (b's sign already flipped for a difference).
SoftExtended AddFinite(Unpacked ua, Unpacked ub) {
  if (ua.exponent < ub.exponent || (ua.exponent == ub.exponent && ua.significand < ub.significand))
    std::swap(ua, ub);
  // |a| >= |b|. Both significands get 64 bits of room below them; b, shifted by the exponent
  // difference, loses at most bits far below a's last bit, which only the sticky bit keeps.
  bool sticky = false;
  const U128 big{ua.significand, 0};
  const U128 small = wide::ShiftRightSticky({ub.significand, 0}, ua.exponent - ub.exponent, sticky);
  if (ua.negative == ub.negative) {
    U128 sum = wide::Add(big, small);
    int exponent = ua.exponent;
    if (wide::Less(sum, big)) {  // carried out of 128 bits
      sum = wide::ShiftRightSticky(sum, 1, sticky);
      sum.hi |= kIntegerBit;
      ++exponent;
    }
    return RoundAndPack(ua.negative, exponent, sum, sticky);
  }
  if (big == small && !sticky) return Zero(false);  // x - x is +0 when rounding to nearest
  // With sticky bits the true b is a little more than small, so the true difference lies
  // between (big - small - 1) and (big - small): take the lower one and keep sticky set.
  U128 difference = wide::Subtract(big, small);
  if (sticky) difference = wide::Subtract(difference, {0, 1});
  return RoundAndPack(ua.negative, ua.exponent, difference, sticky);
}

SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.kind == Kind::Finite && ub.kind == Kind::Finite) {  // the common case first
    ub.negative ^= subtract;
    return AddFinite(ua, ub);
  }
  if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported) return kIndefinite;
  // The NaN is chosen before the sign of b is flipped: a - NaN returns that NaN unchanged.
  if (ua.kind == Kind::NaN || ub.kind == Kind::NaN) return PropagateNaN(a, ua, b, ub);
  ub.negative ^= subtract;
  if (ua.kind == Kind::Infinity) {
    if (ub.kind == Kind::Infinity && ua.negative != ub.negative) return kIndefinite;
    return Infinity(ua.negative);
  }
  if (ub.kind == Kind::Infinity) return Infinity(ub.negative);
  if (ua.kind == Kind::Zero) {
    // -0 + -0 is -0; every other sum of zeros is +0 when rounding to nearest.
    if (ub.kind == Kind::Zero) return Zero(ua.negative && ub.negative);
    return Repack(ub.negative, ub);
  }
  return Repack(ua.negative, ua);  // b is zero
}

// -1, 0 or 1 for the order of two ordered values; 2 when either is a NaN or unsupported.
int Compare(SoftExtended a, SoftExtended b) {
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  const auto unordered = [](const Unpacked& u) { return u.kind == Kind::NaN || u.kind == Kind::Unsupported; };
  if (unordered(ua) || unordered(ub)) return 2;
  if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return 0;  // +0 == -0
  // Zero below every magnitude, infinity above; finite magnitudes by exponent, then significand.
  const auto magnitude = [](const Unpacked& u) -> U128 {
    if (u.kind == Kind::Zero) return {0, 0};
    if (u.kind == Kind::Infinity) return {std::uint64_t{1} << 32, 0};
    return {static_cast<std::uint64_t>(u.exponent + 64), u.significand};  // denormal exponents reach -62
  };
  const bool aNegative = ua.kind != Kind::Zero && ua.negative, bNegative = ub.kind != Kind::Zero && ub.negative;
  if (aNegative != bNegative) return aNegative ? -1 : 1;
  const U128 ma = magnitude(ua), mb = magnitude(ub);
  if (ma == mb) return 0;
  const bool aSmaller = wide::Less(ma, mb);
  return (aSmaller != aNegative) ? -1 : 1;
}

// floor(sqrt(n)) for n < 2^128 with n >= 2^126, so the root has its top bit set.
std::uint64_t IntegerSquareRoot(U128 n) {
  // A double estimate is good to about 2^-52, i.e. some thousands in the last place; one
  // Newton step on the exact residual brings it within one, and the loops below make it
  // exact whatever the estimate was.
  const double approx = std::ldexp(static_cast<double>(n.hi), 64) + static_cast<double>(n.lo);
  const double rootEstimate = std::sqrt(approx);
  std::uint64_t root = rootEstimate >= 18446744073709551615.0 ? ~std::uint64_t{0}
                                                              : static_cast<std::uint64_t>(rootEstimate);
  const U128 square = wide::Multiply(root, root);
  const bool over = wide::Less(n, square);
  const U128 residual = over ? wide::Subtract(square, n) : wide::Subtract(n, square);
  const double step = (std::ldexp(static_cast<double>(residual.hi), 64) + static_cast<double>(residual.lo)) /
                      (2.0 * static_cast<double>(root));
  const auto correction = static_cast<std::uint64_t>(step);
  if (over) root -= std::min(correction, root - (std::uint64_t{1} << 63));
  else root += std::min(correction, ~std::uint64_t{0} - root);
  while (wide::Less(n, wide::Multiply(root, root))) --root;
  while (root != ~std::uint64_t{0} && !wide::Less(n, wide::Multiply(root + 1, root + 1))) ++root;
  return root;
}

}  // namespace

SoftExtended::SoftExtended(int value) {
  if (value == 0) return;
  const bool negative = value < 0;
  // Through int64 so that INT_MIN has a magnitude.
  const auto magnitude = static_cast<std::uint64_t>(negative ? -static_cast<std::int64_t>(value) : value);
  const int shift = std::countl_zero(magnitude);
  significand_ = magnitude << shift;
  signAndExponent_ = static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - shift));
}

SoftExtended::SoftExtended(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint16_t sign = (bits >> 63) ? kSignBit : 0;
  const int exponent = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    // The x87 loads a signalling NaN from a double as a quiet one; the payload moves up.
    signAndExponent_ = sign | kMaxExponent;
    significand_ = fraction == 0 ? kIntegerBit : kIntegerBit | kQuietBit | fraction << 11;
  } else if (exponent == 0) {
    signAndExponent_ = sign;
    if (fraction == 0) return;
    // A double denormal is fraction * 2^-1074: normal in this format.
    const int shift = std::countl_zero(fraction);
    significand_ = fraction << shift;
    signAndExponent_ = static_cast<std::uint16_t>(sign | (kBias + 63 - 1074 - shift));
  } else {
    significand_ = kIntegerBit | fraction << 11;
    signAndExponent_ = static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias));
  }
}

SoftExtended SoftExtended::FromLongDouble(long double value) {
  if constexpr (kLongDoubleIsX87) {
    SoftExtended x;
    std::memcpy(&x.significand_, &value, sizeof x.significand_);
    std::memcpy(&x.signAndExponent_, reinterpret_cast<const unsigned char*>(&value) + sizeof x.significand_,
                sizeof x.signAndExponent_);
    return x;
  }
  if (std::isnan(value)) return FromBits(std::signbit(value) ? 0xFFFF : 0x7FFF, kIntegerBit | kQuietBit);
  if (std::isinf(value)) return Infinity(std::signbit(value));
  if (value == 0) return Zero(std::signbit(value));
  // The significand in two 64-bit pieces and whether anything is left below them; a
  // binary128 long double has 113 bits, so nothing is, and the rounding is done once here.
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const long double scaled = std::ldexp(fraction, 64);
  const auto hi = static_cast<std::uint64_t>(scaled);
  const long double rest = std::ldexp(scaled - static_cast<long double>(hi), 64);
  const auto lo = static_cast<std::uint64_t>(rest);
  const bool sticky = rest != static_cast<long double>(lo);
  // value = (hi * 2^64 + lo) * 2^(exponent - 128)
  return RoundAndPack(std::signbit(value), exponent - 1 + kBias, {hi, lo}, sticky);
}

SoftExtended::operator double() const {
  const Unpacked u = Unpack(*this);
  const std::uint64_t sign = u.negative ? std::uint64_t{1} << 63 : 0;
  const auto asDouble = [](std::uint64_t bits) { return std::bit_cast<double>(bits); };
  constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7FF} << 52;
  switch (u.kind) {
    case Kind::Unsupported: return asDouble(0xFFF8000000000000u);  // the indefinite NaN
    case Kind::NaN: return asDouble(sign | kInfinityBits | ((u.significand | kQuietBit) & ~kIntegerBit) >> 11);
    case Kind::Infinity: return asDouble(sign | kInfinityBits);
    case Kind::Zero: return asDouble(sign);
    case Kind::Finite: break;
  }
  // value = significand * 2^(e - 63). A double keeps 53 bits down to 2^-1022 and, below
  // that, multiples of 2^-1074: the number of bits to drop follows.
  const int e = u.exponent - kBias;
  const int dropped = e >= -1022 ? 11 : 11 + (-1022 - e);
  if (dropped > 64) return asDouble(sign);  // below half the smallest denormal
  std::uint64_t kept = dropped == 64 ? 0 : u.significand >> dropped;
  const std::uint64_t rest = dropped == 64 ? u.significand : u.significand & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  kept += (rest > half) | ((rest == half) & kept & 1u);
  if (e < -1022) return asDouble(sign | kept);  // a denormal, or 2^-1022 if it rounded up to that
  // Here kept has 53 bits, or 54 when it rounded up to the next power of two.
  int biased = e + 1023;
  if (kept >> 53) {
    kept >>= 1;
    ++biased;
  }
  if (biased >= 0x7FF) return asDouble(sign | kInfinityBits);
  return asDouble(sign | static_cast<std::uint64_t>(biased) << 52 | (kept & ((std::uint64_t{1} << 52) - 1)));
}

SoftExtended::operator long double() const {
  if constexpr (kLongDoubleIsX87) {
    long double value = 0;
    std::memcpy(&value, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand_, &signAndExponent_, sizeof signAndExponent_);
    return value;
  }
  const Unpacked u = Unpack(*this);
  switch (u.kind) {
    case Kind::Unsupported:
    case Kind::NaN: return u.negative ? -std::numeric_limits<long double>::quiet_NaN() : std::numeric_limits<long double>::quiet_NaN();
    case Kind::Infinity: return u.negative ? -HUGE_VALL : HUGE_VALL;
    case Kind::Zero: return u.negative ? -0.0L : 0.0L;
    case Kind::Finite: break;
  }
  const long double magnitude = std::ldexp(static_cast<long double>(u.significand), u.exponent - kBias - 63);
  return u.negative ? -magnitude : magnitude;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return Add(a, b, false);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return Add(a, b, true);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (IsNormal(a) && IsNormal(b)) {
    const bool negative = ((a.SignAndExponent() ^ b.SignAndExponent()) & kSignBit) != 0;
    const int exponent = (a.SignAndExponent() & kMaxExponent) + (b.SignAndExponent() & kMaxExponent) - kBias + 1;
    return RoundAndPack(negative, exponent, wide::Multiply(a.Significand(), b.Significand()), false);
  }
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported) return kIndefinite;
  if (ua.kind == Kind::NaN || ub.kind == Kind::NaN) return PropagateNaN(a, ua, b, ub);
  const bool negative = ua.negative != ub.negative;
  if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return kIndefinite;  // 0 * inf
    return Infinity(negative);
  }
  if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return Zero(negative);
  // Two 64-bit significands give an exact 128-bit product; its top bit stands for 2^1.
  return RoundAndPack(negative, ua.exponent + ub.exponent - kBias + 1, wide::Multiply(ua.significand, ub.significand),
                      false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.kind == Kind::Unsupported || ub.kind == Kind::Unsupported) return kIndefinite;
  if (ua.kind == Kind::NaN || ub.kind == Kind::NaN) return PropagateNaN(a, ua, b, ub);
  const bool negative = ua.negative != ub.negative;
  if (ua.kind == Kind::Infinity) return ub.kind == Kind::Infinity ? kIndefinite : Infinity(negative);
  if (ub.kind == Kind::Infinity) return Zero(negative);
  if (ub.kind == Kind::Zero) return ua.kind == Kind::Zero ? kIndefinite : Infinity(negative);
  if (ua.kind == Kind::Zero) return Zero(negative);
  // Long division in base 2^64: the quotient of the significands lies in (1/2, 2), so its
  // integer digit is 0 or 1, and two fractional digits give more bits than rounding needs;
  // the last remainder says whether anything is left.
  const std::uint64_t x = ua.significand, y = ub.significand;
  const bool integerDigit = x >= y;
  const wide::QuotientRemainder first = wide::Divide(integerDigit ? x - y : x, 0, y);
  const wide::QuotientRemainder second = wide::Divide(first.remainder, 0, y);
  const int exponent = ua.exponent - ub.exponent + kBias;
  if (integerDigit) {
    bool sticky = second.remainder != 0;
    U128 quotient = wide::ShiftRightSticky({first.quotient, second.quotient}, 1, sticky);
    quotient.hi |= kIntegerBit;
    return RoundAndPack(negative, exponent, quotient, sticky);
  }
  return RoundAndPack(negative, exponent - 1, {first.quotient, second.quotient}, second.remainder != 0);
}

bool operator==(SoftExtended a, SoftExtended b) {
  return Compare(a, b) == 0;
}

bool operator<(SoftExtended a, SoftExtended b) {
  return Compare(a, b) == -1;
}

bool operator<=(SoftExtended a, SoftExtended b) {
  const int order = Compare(a, b);
  return order == -1 || order == 0;
}

SoftExtended Sqrt(SoftExtended value) {
  const Unpacked u = Unpack(value);
  switch (u.kind) {
    case Kind::Unsupported: return kIndefinite;
    case Kind::NaN: return Quiet(value);
    case Kind::Zero: return value;  // sqrt(-0) is -0
    case Kind::Infinity: return u.negative ? kIndefinite : value;
    case Kind::Finite: break;
  }
  if (u.negative) return kIndefinite;
  // value = significand * 2^(e - 63). With n = significand * 2^63 (e even) or * 2^64 (e odd),
  // n lies in [2^126, 2^128) and sqrt(value) = sqrt(n) * 2^(k - 63) with k = e / 2 or (e - 1) / 2.
  const int e = u.exponent - kBias;
  const bool odd = (e & 1) != 0;
  const U128 n = odd ? U128{u.significand, 0} : U128{u.significand >> 1, u.significand << 63};
  const int k = odd ? (e - 1) / 2 : e / 2;
  std::uint64_t root = IntegerSquareRoot(n);
  // The exact root lies in [root, root + 1); it is above root + 1/2 exactly when
  // n - root^2 > root (the integers never meet the half: (root + 1/2)^2 is no integer).
  const U128 remainder = wide::Subtract(n, wide::Multiply(root, root));
  int exponent = k + kBias;
  if (remainder.hi != 0 || remainder.lo > root) {
    if (root == ~std::uint64_t{0}) {
      root = kIntegerBit;
      ++exponent;
    } else {
      ++root;
    }
  }
  return SoftExtended::FromBits(static_cast<std::uint16_t>(exponent), root);
}

int RoundHalfEven(SoftExtended value) {
  const Unpacked u = Unpack(value);
  if (u.kind == Kind::Zero) return 0;
  if (u.kind != Kind::Finite) return INT_MIN;
  const int e = u.exponent - kBias;  // value = significand * 2^(e - 63)
  if (e >= 32) return INT_MIN;
  std::uint64_t magnitude = 0;
  if (e == -1) {
    magnitude = u.significand > kIntegerBit ? 1 : 0;  // in [1/2, 1): exactly 1/2 goes to 0
  } else if (e >= 0) {
    const int dropped = 63 - e;
    magnitude = u.significand >> dropped;
    const std::uint64_t rest = u.significand & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    magnitude += (rest > half) | ((rest == half) & magnitude & 1u);
  }
  if (magnitude > (u.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) return INT_MIN;
  return u.negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

bool IsFinite(SoftExtended value) {
  const Kind kind = Unpack(value).kind;
  return kind == Kind::Zero || kind == Kind::Finite;
}

}  // namespace model
