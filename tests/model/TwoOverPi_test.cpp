// The committed bits of 2/pi, which reduce huge angles, against pi from Machin's formula.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint64_t kTwoOverPi[] = {
#include "model/TwoOverPi.inc"
};

// A nonnegative fixed-point number: 32-bit limbs, least significant first.
using Big = std::vector<std::uint32_t>;

void DivideBy(Big& x, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t k = x.size(); k-- > 0;) {
    const std::uint64_t current = remainder << 32 | x[k];
    x[k] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
}

void MultiplyBy(Big& x, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : x) {
    const std::uint64_t current = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(current);
    carry = current >> 32;
  }
}

void Add(Big& x, const Big& y) {
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const std::uint64_t current = std::uint64_t{x[k]} + y[k] + carry;
    x[k] = static_cast<std::uint32_t>(current);
    carry = current >> 32;
  }
}

void Subtract(Big& x, const Big& y) {  // x >= y
  std::uint64_t borrow = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const std::uint64_t current = std::uint64_t{x[k]} - y[k] - borrow;
    x[k] = static_cast<std::uint32_t>(current);
    borrow = current >> 63;
  }
}

bool AtLeast(const Big& x, const Big& y) {
  for (std::size_t k = x.size(); k-- > 0;)
    if (x[k] != y[k]) return x[k] > y[k];
  return true;
}

bool IsZero(const Big& x) {
  for (const std::uint32_t limb : x)
    if (limb) return false;
  return true;
}

// 2^fractionBits / k, and atan(1/k) = 1/k - 1/(3 k^3) + 1/(5 k^5) - ..., truncated at every step.
Big AtanOfReciprocal(std::uint32_t k, int fractionBits, std::size_t limbs) {
  Big power(limbs, 0);
  power[fractionBits / 32] = std::uint32_t{1} << (fractionBits % 32);
  DivideBy(power, k);
  Big sum = power, term;
  for (std::uint32_t n = 3; !IsZero(power); n += 2) {
    DivideBy(power, k * k);
    term = power;
    DivideBy(term, n);
    if (n % 4 == 3) Subtract(sum, term);
    else Add(sum, term);
  }
  return sum;
}

// pi = 16 atan(1/5) - 4 atan(1/239), 64 bits beyond the table's; then the binary digits of
// 2/pi by long division, one bit a step.
TEST(TwoOverPi, MatchesMachinsFormula) {
  constexpr int kWords = static_cast<int>(std::size(kTwoOverPi));
  constexpr int kBits = 64 * kWords;
  constexpr int kFractionBits = kBits + 64;
  constexpr std::size_t kLimbs = kFractionBits / 32 + 2;
  Big pi = AtanOfReciprocal(5, kFractionBits, kLimbs);
  MultiplyBy(pi, 16);
  Big fourth = AtanOfReciprocal(239, kFractionBits, kLimbs);
  MultiplyBy(fourth, 4);
  Subtract(pi, fourth);

  Big remainder(kLimbs, 0);
  remainder[(kFractionBits + 1) / 32] = std::uint32_t{1} << ((kFractionBits + 1) % 32);  // 2, below pi
  std::vector<std::uint64_t> words(kWords, 0);
  for (int bit = 0; bit < kBits; ++bit) {
    MultiplyBy(remainder, 2);
    if (AtLeast(remainder, pi)) {
      Subtract(remainder, pi);
      words[bit / 64] |= std::uint64_t{1} << (63 - bit % 64);
    }
  }
  for (int k = 0; k < kWords; ++k) ASSERT_EQ(words[k], kTwoOverPi[k]) << "word " << k;
}

}  // namespace
