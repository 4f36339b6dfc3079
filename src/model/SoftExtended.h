// The x87 80-bit extended format in software, bit for bit, for processors that lack it.
#pragma once

#include <cstdint>
#include <string>

namespace model {

// A value in the x87 extended format: sign, 15-bit exponent (bias 16383) and a 64-bit
// significand with an explicit integer bit. Every operation rounds to nearest, ties to even,
// with gradual underflow, exactly as the x87 does in its default control word (64-bit
// precision), including its choice of NaN results and its refusal of the encodings it no
// longer supports (unnormals, pseudo-infinities, pseudo-NaNs), which give the "indefinite"
// NaN. So a program written with this type draws on any processor what the x87 draws.
//
// Conversions from int and double are implicit and exact, as they are for long double; the
// conversion to double is explicit, so that no expression silently drops to double precision.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  SoftExtended(int value);
  SoftExtended(double value);

  static constexpr SoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    SoftExtended x;
    x.signAndExponent_ = signAndExponent;
    x.significand_ = significand;
    return x;
  }
  // The value of a long double, rounded to this format where long double is wider (binary128)
  // or exact; for values computed by the library where no pixel depends on them.
  static SoftExtended FromLongDouble(long double value);

  constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  explicit operator double() const;       // rounded to nearest, ties to even, as the x87 stores it
  explicit operator long double() const;  // exact where long double has 64 bits or more

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  // Flips the sign bit and nothing else, as the x87's FCHS does, even for a NaN.
  SoftExtended operator-() const { return FromBits(signAndExponent_ ^ 0x8000u, significand_); }

  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // A NaN is unordered: every comparison with it is false except !=.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator<=(SoftExtended a, SoftExtended b);
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

// Square root, correctly rounded; the root of a negative number is the indefinite NaN.
SoftExtended Sqrt(SoftExtended value);

// Nearest int, ties to even, as the x87's FISTP stores it: a NaN, an infinity or a value
// outside the int range gives the "integer indefinite", INT_MIN.
int RoundHalfEven(SoftExtended value);

bool IsFinite(SoftExtended value);

// A finite value rounded to 1 to 19 significant decimal digits, ties to even on its exact
// decimal expansion: what printf's "%.*Le" writes with digits - 1 decimals. A NaN, an
// infinity or a digit count outside that range gives no digits.
struct ScientificDecimal {
  bool negative = false;
  std::string digits;  // exactly as many as asked for; "000..." for zero
  int exponent = 0;    // of the first digit
};
inline constexpr int kMaxSignificantDigits = 19;  // 10^19 still fits in 64 bits
ScientificDecimal ToScientific(SoftExtended value, int significantDigits);

}  // namespace model
