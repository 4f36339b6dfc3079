// Exact decimal rounding of an extended value, as printf's "%.*Le" does it, without printf.
#include <bit>
#include <cstdint>
#include <vector>

#include "model/SoftExtended.h"

namespace model {

namespace {

// Just enough of an unbounded unsigned integer for the decimal expansion: the largest
// numbers are 2^16383 and the smallest denormal times 10^4950, some 16,500 bits.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
  }

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOfTen(int n) {
    for (; n >= 9; n -= 9) MultiplySmall(1000000000u);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 10;
    MultiplySmall(rest);
  }

  void ShiftLeft(int bits) {
    if (limbs_.empty()) return;
    const int whole = bits / 32, part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = limb << part | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0u);
  }

  BigUnsigned Times(std::uint64_t factor) const {
    BigUnsigned low = *this, high = *this;
    low.MultiplySmall(static_cast<std::uint32_t>(factor));
    high.MultiplySmall(static_cast<std::uint32_t>(factor >> 32));
    high.ShiftLeft(32);
    low.Add(high);
    return low;
  }

  void Add(const BigUnsigned& other) {
    if (other.limbs_.size() > limbs_.size()) limbs_.resize(other.limbs_.size(), 0u);
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      const std::uint64_t sum = std::uint64_t{limbs_[k]} + (k < other.limbs_.size() ? other.limbs_[k] : 0u) + carry;
      limbs_[k] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  void Subtract(const BigUnsigned& other) {  // *this >= other
    std::int64_t borrow = 0;
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      std::int64_t difference = std::int64_t{limbs_[k]} - (k < other.limbs_.size() ? other.limbs_[k] : 0u) - borrow;
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs_[k] = static_cast<std::uint32_t>(difference);
    }
    Trim();
  }

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t k = a.limbs_.size(); k-- > 0;)
      if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
    return 0;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

std::uint64_t PowerOfTen(int n) {
  std::uint64_t power = 1;
  for (; n > 0; --n) power *= 10;
  return power;
}

}  // namespace

ScientificDecimal ToScientific(SoftExtended value, int significantDigits) {
  ScientificDecimal result;
  result.negative = (value.SignAndExponent() & 0x8000u) != 0;
  const std::uint64_t significand = value.Significand();
  if (!IsFinite(value) || significantDigits < 1 || significantDigits > kMaxSignificantDigits) return result;
  if (significand == 0) {
    result.digits.assign(static_cast<std::size_t>(significantDigits), '0');
    return result;
  }
  // value = significand * 2^k exactly; a denormal has the scale of exponent 1.
  const int exponentField = value.SignAndExponent() & 0x7FFF;
  const int k = (exponentField == 0 ? 1 : exponentField) - 16383 - 63;
  const int leadingBit = k + 63 - std::countl_zero(significand);

  // The first digit's decimal exponent, guessed from the binary one (78913 / 2^18 is log10(2)
  // within 1e-6, so the guess is off by at most one) and corrected until
  // 10^(digits - 1) <= value / 10^p < 10^digits.
  const std::uint64_t lowest = PowerOfTen(significantDigits - 1), beyond = PowerOfTen(significantDigits);
  int decimalExponent = (leadingBit * 78913) >> 18;
  for (;;) {
    const int p = decimalExponent - (significantDigits - 1);
    // value / 10^p = numerator / denominator, both integers.
    BigUnsigned numerator(significand), denominator(1);
    if (k > 0) numerator.ShiftLeft(k);
    else denominator.ShiftLeft(-k);
    if (p < 0) numerator.MultiplyByPowerOfTen(-p);
    else denominator.MultiplyByPowerOfTen(p);

    if (Compare(denominator.Times(lowest), numerator) > 0) {
      --decimalExponent;
      continue;
    }
    if (Compare(denominator.Times(beyond), numerator) <= 0) {
      ++decimalExponent;
      continue;
    }
    // The integer part, bit by bit from the top.
    std::uint64_t digits = 0;
    for (int bit = 63 - std::countl_zero(beyond); bit >= 0; --bit) {
      const std::uint64_t candidate = digits | std::uint64_t{1} << bit;
      if (candidate < beyond && Compare(denominator.Times(candidate), numerator) <= 0) digits = candidate;
    }
    // Twice the remainder against the denominator: above, below or exactly half.
    BigUnsigned remainder = numerator;
    remainder.Subtract(denominator.Times(digits));
    remainder.ShiftLeft(1);
    const int half = Compare(remainder, denominator);
    if (half > 0 || (half == 0 && (digits & 1u))) ++digits;
    if (digits == beyond) {  // 9.99...95 rounded up to 10.00...0
      digits = lowest;
      ++decimalExponent;
    }
    result.digits = std::to_string(digits);
    result.exponent = decimalExponent;
    return result;
  }
}

}  // namespace model
