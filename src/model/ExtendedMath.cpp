// Hypot, atan2, cosine and sine of the extended type, from its own + - * / and square root.
#include "model/ExtendedMath.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "model/WideInteger.h"

namespace model::inline VORKAN_ARITHMETIC {

namespace {

constexpr int kBias = 16383;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// The bits of 2/pi after the point, for the reduction of huge angles.
constexpr std::uint64_t kTwoOverPi[] = {
#include "model/TwoOverPi.inc"
};

// pi = kPi + kPiLow to about 128 bits: kPi is the extended number nearest to pi (slightly
// above it), kPiLow the extended number nearest to the difference.
constexpr Extended kPiLow =
    ExtendedConstant(0xBFBE, 0xECE675D1FC8F8CBBu, -5.01655761266833202345175760039126365e-20L);

// 2^32 + 1: Veltkamp's constant, which splits a 64-bit significand into two halves of 32 bits.
constexpr Extended kSplitter = ExtendedConstant(0x401F, 0x8000000080000000u, 4294967297.0L);

bool IsNaN(Extended x) { return x != x; }
bool IsInfinite(Extended x) { return !IsFinite(x) && !IsNaN(x); }
bool SignBit(Extended x) { return (SignAndExponentOf(x) & kSignBit) != 0; }

// 2^n for -16382 <= n <= 16383.
Extended PowerOfTwo(int n) { return ExtendedFromBits(static_cast<std::uint16_t>(n + kBias), kIntegerBit); }

// x 2^n, exactly unless the result leaves the range, in steps that stay inside it.
Extended TimesPowerOfTwo(Extended x, int n) {
  for (; n > kBias; n -= kBias) x = x * PowerOfTwo(kBias);
  for (; n < 1 - kBias; n -= 1 - kBias) x = x * PowerOfTwo(1 - kBias);
  return x * PowerOfTwo(n);
}

// The e of a finite nonzero x = m 2^e with 1 <= |m| < 2.
int ExponentOf(Extended x) {
  const int biased = SignAndExponentOf(x) & kExponentMask;
  if (biased != 0) return biased - kBias;
  return 1 - kBias - std::countl_zero(SignificandOf(x));  // a denormal
}

// A number carried as the unevaluated sum hi + lo, |lo| at most half a unit in the last place
// of hi: about 128 bits. The algorithms below (Dekker, Knuth; the sums, products and
// quotients as Joldes, Muller and Popescu analyse them, ACM TOMS 44, 2017) need round to
// nearest and nothing else, so they give the same bits in both arithmetics; their relative
// errors stay within a few 2^-128 as long as nothing overflows or underflows, which the
// callers ensure by scaling.
struct Pair {
  Extended hi;
  Extended lo;
};

Pair Negated(Pair x) { return {-x.hi, -x.lo}; }

// a + b exactly.
Pair TwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  const Extended bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, for |a| >= |b| or a = 0.
Pair FastTwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  return {s, b - (s - a)};
}

// a as two halves of 32 bits each, whose products are exact.
Pair Split(Extended a) {
  const Extended c = kSplitter * a;
  const Extended hi = c - (c - a);
  return {hi, a - hi};
}

// a b exactly.
Pair TwoProduct(Extended a, Extended b) {
  const Extended p = a * b;
  const Pair x = Split(a), y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Pair Add(Pair x, Pair y) {
  const Pair s = TwoSum(x.hi, y.hi), t = TwoSum(x.lo, y.lo);
  const Pair v = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(v.hi, t.lo + v.lo);
}

Pair Multiply(Pair x, Pair y) {
  const Pair c = TwoProduct(x.hi, y.hi);
  return FastTwoSum(c.hi, c.lo + (x.hi * y.lo + x.lo * y.hi));
}

Pair Multiply(Pair x, Extended y) {
  const Pair c = TwoProduct(x.hi, y);
  return FastTwoSum(c.hi, c.lo + x.lo * y);
}

Pair Divide(Pair x, Extended y) {
  const Extended q = x.hi / y;
  const Pair p = TwoProduct(q, y);
  const Extended d = ((x.hi - p.hi) - p.lo) + x.lo;
  return FastTwoSum(q, d / y);
}

Pair Divide(Pair x, Pair y) {
  const Extended q = x.hi / y.hi;
  const Pair r = Multiply(y, q);
  const Extended d = (x.hi - r.hi) + (x.lo - r.lo);
  return FastTwoSum(q, d / y.hi);
}

// For x >= 0: one Newton step from the correctly rounded root of hi doubles its digits.
Pair Sqrt(Pair x) {
  if (x.hi == 0) return x;
  const Extended root = model::Sqrt(x.hi);
  const Pair square = TwoProduct(root, root);
  return FastTwoSum(root, (((x.hi - square.hi) - square.lo) + x.lo) / (2 * root));
}

// The pair rounded once to a double. Its hi is already the nearest extended number, which
// rounds to the nearest double unless it lies exactly halfway between two doubles: there lo
// tells on which side the value lies.
double RoundedToDouble(Pair x) {
  const double nearest = static_cast<double>(x.hi);
  if (!std::isfinite(nearest)) return nearest;
  const Extended rest = x.hi - Extended(nearest);  // exact
  if (rest == 0 || x.lo == 0) return nearest;
  const double infinity = std::numeric_limits<double>::infinity();
  const double other = std::nextafter(nearest, rest > 0 ? infinity : -infinity);
  const bool halfway = Extended(other) - x.hi == rest;
  return halfway && (x.lo > 0) == (rest > 0) ? other : nearest;
}

// Constants by their bits, so that the software arithmetic needs no start-up code for them.
constexpr Pair kZero{};
constexpr Pair kOne{ExtendedConstant(0x3FFF, kIntegerBit, 1.0L), {}};
constexpr Pair kPiPair{kPi, kPiLow};
constexpr Pair kHalfPi{ExtendedConstant(0x3FFF, 0xC90FDAA22168C235u, 1.5707963267948966192564044797030931L),
                       ExtendedConstant(0xBFBD, 0xECE675D1FC8F8CBBu, -2.50827880633416601172587880019563182e-20L)};
constexpr Pair kQuarterPi{ExtendedConstant(0x3FFE, 0xC90FDAA22168C235u, 0.785398163397448309628202239851546551L),
                          ExtendedConstant(0xBFBC, 0xECE675D1FC8F8CBBu, -1.25413940316708300586293940009781591e-20L)};

// The coefficients of the series, each to about 128 bits, made once.
struct Series {
  std::array<Pair, 18> cos;   // (-1)^k / (2k)!      for k = 0 .. 17
  std::array<Pair, 18> sin;   // (-1)^k / (2k + 1)!
  std::array<Pair, 16> atan;  // (-1)^k / (2k + 1)
};

const Series& TheSeries() {
  static const Series series = [] {
    Series s;
    Pair reciprocal = kOne;  // 1/n!
    s.cos[0] = kOne;
    for (int n = 1; n < 36; ++n) {
      reciprocal = Divide(reciprocal, Extended(n));
      const Pair term = (n / 2) % 2 ? Negated(reciprocal) : reciprocal;
      if (n % 2 == 0) s.cos[n / 2] = term;
      else s.sin[n / 2] = term;
    }
    for (int k = 0; k < static_cast<int>(s.atan.size()); ++k) {
      const Pair reciprocal = Divide(kOne, Extended(2 * k + 1));
      s.atan[k] = k % 2 ? Negated(reciprocal) : reciprocal;
    }
    return s;
  }();
  return series;
}

Pair Horner(std::span<const Pair> coefficients, Pair z) {
  Pair sum = coefficients.back();
  for (std::size_t k = coefficients.size() - 1; k-- > 0;) sum = Add(Multiply(sum, z), coefficients[k]);
  return sum;
}

// Cosine and sine of |r| <= pi/4: the Taylor series, whose 18th terms stay below 2^-128 of
// the sum there.
Pair CosOfReduced(Pair r) {
  return Horner(TheSeries().cos, Multiply(r, r));
}

Pair SinOfReduced(Pair r) {
  return Multiply(r, Horner(TheSeries().sin, Multiply(r, r)));
}

// 64 bits of a big number, most significant word first, from bit `first` on (bit 0 is the
// top bit of words[0]); bits outside the words are 0.
std::uint64_t BitsAt(std::span<const std::uint64_t> words, int first) {
  const auto word = [&](int k) { return k >= 0 && k < static_cast<int>(words.size()) ? words[k] : 0; };
  const int k = first >= 0 ? first / 64 : -((63 - first) / 64);
  const int shift = first - 64 * k;
  return shift == 0 ? word(k) : word(k) << shift | word(k + 1) >> (64 - shift);
}

// The angle as quadrant pi/2 + r, |r| <= pi/4.
struct Reduced {
  int quadrant;  // modulo 4
  Pair r;
};

// Payne and Hanek's reduction of x = m 2^e >= pi/4, exact to 2^-190: x 2/pi modulo 4 is
// m 2^e times the bits of 2/pi, and the bits worth 4 or more in that product drop out. So
// 256 bits of 2/pi from the first one that still matters, times m, give the quadrant and a
// fraction of about 250 bits, however large x is.
Reduced ReduceByQuarterTurns(Extended x) {
  const std::uint64_t m = SignificandOf(x);
  const int e = (SignAndExponentOf(x) & kExponentMask) - kBias - 63;
  // Bit i of 2/pi (i = 1 right after the point) adds m 2^(e - i), a multiple of 4 for i <= e - 2.
  const int first = std::max(1, e - 1);
  std::array<std::uint64_t, 4> window;
  for (int k = 0; k < 4; ++k) window[k] = BitsAt(kTwoOverPi, first - 1 + 64 * k);
  std::array<std::uint64_t, 5> product;
  std::uint64_t carry = 0;
  for (int k = 3; k >= 0; --k) {
    const wide::U128 part = wide::Add(wide::Multiply(m, window[k]), wide::U128{0, carry});
    product[k + 1] = part.lo;
    carry = part.hi;
  }
  product[0] = carry;
  // x 2/pi = product 2^-fractionBits (modulo 4, short of the bits of 2/pi left out).
  const int fractionBits = first + 255 - e;  // 254 .. 320
  int quadrant = static_cast<int>(BitsAt(product, 318 - fractionBits) >> 62);
  std::array<std::uint64_t, 5> fraction;
  for (int k = 0; k < 5; ++k) fraction[k] = BitsAt(product, 320 - fractionBits + 64 * k);
  // A half or more counts from the next quadrant, as 1 - fraction below it.
  const bool below = (fraction[0] & kIntegerBit) != 0;
  if (below) {
    ++quadrant;
    bool carryIn = true;
    for (int k = 4; k >= 0; --k) {
      fraction[k] = ~fraction[k] + (carryIn ? 1u : 0u);
      carryIn = carryIn && fraction[k] == 0;
    }
  }
  int word = 0;
  while (word < 5 && fraction[word] == 0) ++word;
  if (word == 5) return {quadrant & 3, kZero};  // 2/pi is irrational: never, but defined
  // The fraction's leading one is worth 2^-(lead + 1); 128 bits from it make the pair.
  const int lead = 64 * word + std::countl_zero(fraction[word]);
  Pair f{ExtendedFromBits(static_cast<std::uint16_t>(kBias - lead - 1), BitsAt(fraction, lead)), 0};
  if (const std::uint64_t low = BitsAt(fraction, lead + 64); low != 0) {
    const int shift = std::countl_zero(low);
    f.lo = ExtendedFromBits(static_cast<std::uint16_t>(kBias - lead - 65 - shift), low << shift);
  }
  const Pair r = Multiply(f, kHalfPi);
  return {quadrant & 3, below ? Negated(r) : r};
}

// sin(x), or cos(x) = sin(x + pi/2), as a pair.
Pair SinOrCos(Extended x, bool cosine) {
  if (!IsFinite(x)) return {x - x, 0};  // a NaN: the invalid-operation NaN for an infinity
  if (x == 0) return cosine ? kOne : Pair{x, 0};
  const Extended magnitude = Abs(x);
  const Reduced reduced = magnitude <= kQuarterPi.hi ? Reduced{0, {magnitude, 0}} : ReduceByQuarterTurns(magnitude);
  const int quadrant = (reduced.quadrant + (cosine ? 1 : 0)) & 3;
  Pair value = quadrant % 2 == 0 ? SinOfReduced(reduced.r) : CosOfReduced(reduced.r);
  if (quadrant >= 2) value = Negated(value);
  if (SignBit(x) && !cosine) value = Negated(value);
  return value;
}

// 53/128, a little below tan(pi/8): above it, atan(t) is pi/4 plus the angle of
// (t - 1) / (t + 1), which is smaller.
constexpr Extended kNearTanPiOverEight = ExtendedConstant(0x3FFD, 0xD400000000000000u, 0.4140625L);

// atan(t) for 0 <= t <= 1 (or a rounding error above).
Pair AtanOfAtMostOne(Pair t) {
  Pair base = kZero, u = t;
  if (t.hi > kNearTanPiOverEight) {
    u = Divide(Add(t, Negated(kOne)), Add(t, kOne));
    base = kQuarterPi;
  }
  // atan(u) = 2 atan(u / (1 + sqrt(1 + u^2))): three halvings leave |u| <= tan(pi/64) < 0.05,
  // where 16 terms of the series reach 2^-128.
  for (int k = 0; k < 3; ++k) u = Divide(u, Add(kOne, Sqrt(Add(kOne, Multiply(u, u)))));
  const Pair atan = Multiply(u, Horner(TheSeries().atan, Multiply(u, u)));
  return Add(base, {atan.hi * 8, atan.lo * 8});
}

// atan(t) for t >= 0.
Pair AtanOfNonNegative(Pair t) {
  if (t.hi <= 1) return AtanOfAtMostOne(t);
  return Add(kHalfPi, Negated(AtanOfAtMostOne(Divide(kOne, t))));
}

Pair Atan2Pair(Extended y, Extended x) {
  if (IsNaN(x) || IsNaN(y)) return {x + y, 0};
  const Extended ay = Abs(y), ax = Abs(x);
  const bool left = SignBit(x);
  Pair angle;
  if (ay == 0) {
    angle = left ? kPiPair : kZero;
  } else if (ax == 0) {
    angle = kHalfPi;
  } else if (IsInfinite(ax) || IsInfinite(ay)) {
    if (!IsInfinite(ax)) angle = kHalfPi;
    else if (!IsInfinite(ay)) angle = left ? kPiPair : kZero;
    else angle = left ? Add(kHalfPi, kQuarterPi) : kQuarterPi;
  } else if (const int gap = ExponentOf(ax) - ExponentOf(ay); gap > 80 || gap < -80) {
    // A ratio t below 2^-79: atan t = t (1 - t^2/3 + ...) rounds as t does, even where t is
    // a denormal, which the scaling below would lose.
    angle = gap > 0 ? Pair{ay / ax, 0} : Add(kHalfPi, {-(ax / ay), 0});
    if (left) angle = Add(kPiPair, Negated(angle));
  } else {
    // Only the ratio matters: scaled so that the larger lies in [1, 2), nothing overflows.
    const int scale = ExponentOf(Fmax(ax, ay));
    const Extended a = TimesPowerOfTwo(ay, -scale), b = TimesPowerOfTwo(ax, -scale);
    angle = a <= b ? AtanOfAtMostOne(Divide(Pair{a, 0}, b))
                   : Add(kHalfPi, Negated(AtanOfAtMostOne(Divide(Pair{b, 0}, a))));
    if (left) angle = Add(kPiPair, Negated(angle));
  }
  return SignBit(y) ? Negated(angle) : angle;
}

Pair HypotPair(Extended x, Extended y) {
  x = Abs(x);
  y = Abs(y);
  if (IsInfinite(x) || IsInfinite(y)) return {IsInfinite(x) ? x : y, 0};  // even beside a NaN, as C's hypot
  if (IsNaN(x) || IsNaN(y)) return {x + y, 0};
  if (x < y) std::swap(x, y);
  if (y == 0) return {x, 0};
  // Scaled so that the larger lies in [1, 2): the squares neither overflow nor underflow
  // (a smaller one that underflows is below 2^-16000 of the sum).
  const int scale = ExponentOf(x);
  const Extended sx = TimesPowerOfTwo(x, -scale), sy = TimesPowerOfTwo(y, -scale);
  const Pair root = Sqrt(Add(TwoProduct(sx, sx), TwoProduct(sy, sy)));
  return {TimesPowerOfTwo(root.hi, scale), TimesPowerOfTwo(root.lo, scale)};
}

}  // namespace

Extended Abs(Extended x) {
  return ExtendedFromBits(SignAndExponentOf(x) & kExponentMask, SignificandOf(x));
}

Extended Fmax(Extended a, Extended b) {
  if (IsNaN(a)) return b;
  if (IsNaN(b)) return a;
  return a < b ? b : a;
}

Extended Fmin(Extended a, Extended b) {
  if (IsNaN(a)) return b;
  if (IsNaN(b)) return a;
  return b < a ? b : a;
}

Extended Hypot(Extended x, Extended y) {
  return HypotPair(x, y).hi;
}

Extended Atan2(Extended y, Extended x) {
  return Atan2Pair(y, x).hi;
}

Extended Acos(Extended x) {
  if (!(x >= -1 && x <= 1)) return (x - x) / (x - x);  // the invalid-operation NaN, or x's own
  if (x == 1) return 0;
  if (x == -1) return kPi;
  // acos(x) = 2 atan(t) with t = sqrt((1 - x) / (1 + x)); both differences are exact pairs.
  const Pair half = AtanOfNonNegative(Sqrt(Divide(TwoSum(1, -x), TwoSum(1, x))));
  return half.hi * 2;
}

Extended CorrectlyRoundedCos(Extended angleRadians) {
  return SinOrCos(angleRadians, true).hi;
}

Extended CorrectlyRoundedSin(Extended angleRadians) {
  return SinOrCos(angleRadians, false).hi;
}

double HypotOfDoubles(double x, double y) {
  return RoundedToDouble(HypotPair(x, y));
}

double Atan2OfDoubles(double y, double x) {
  return RoundedToDouble(Atan2Pair(y, x));
}

double CosOfDouble(double angleRadians) {
  return RoundedToDouble(SinOrCos(angleRadians, true));
}

double SinOfDouble(double angleRadians) {
  return RoundedToDouble(SinOrCos(angleRadians, false));
}

}  // namespace model
