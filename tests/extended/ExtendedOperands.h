// Random x87 extended operands that reach the corners of the format, and the x87 beside them.
#pragma once

#include <algorithm>
#include <bit>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/SoftExtended.h"

namespace extended_testing {

using model::SoftExtended;

constexpr int kBias = 16383;

// The hardware's value with the same bits, and back; written here rather than taken from
// the code under test.
inline long double ToHardware(SoftExtended x) {
  long double value = 0;
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signAndExponent = x.SignAndExponent();
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent, 2);
  return value;
}

inline SoftExtended FromHardware(long double value) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &value, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return SoftExtended::FromBits(signAndExponent, significand);
}

inline bool SameBits(SoftExtended a, SoftExtended b) {
  return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

inline std::string Show(SoftExtended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%04x:%016llx (%.21Lg)", x.SignAndExponent(),
                static_cast<unsigned long long>(x.Significand()), ToHardware(x));
  return text;
}

inline std::string Show(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, 8);
  char text[64];
  std::snprintf(text, sizeof text, "%016llx (%.17g)", static_cast<unsigned long long>(bits), x);
  return text;
}

// Random 64-bit words (splitmix64) and small choices from them.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  void Reseed(std::uint64_t seed) {
    state_ = seed;
    spareHalves_ = 0;
  }

  std::uint64_t Bits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // In [0, n) for n up to 2^32, from 32 random bits (two per Bits()): the high half of a
  // product, much cheaper than a division.
  std::uint64_t Below(std::uint64_t n) {
    if (spareHalves_ == 0) {
      spare_ = Bits();
      spareHalves_ = 2;
    }
    const std::uint64_t r = spare_ & 0xFFFFFFFFu;
    spare_ >>= 32;
    --spareHalves_;
    return (r * n) >> 32;
  }

 private:
  std::uint64_t state_;
  std::uint64_t spare_ = 0;
  int spareHalves_ = 0;
};

// The operands are drawn so that the rare cases come often: exact results and ties (few
// significant bits), carries into a new power of two (runs of ones), cancellation (close
// exponents of opposite sign), the ends of the exponent range, denormals, infinities, NaNs
// and the encodings the x87 refuses, and the program's own kind of values.
//
// Each operand has a shape (its kind, its significand pattern, how a pair is related) and
// values (sign, exponent offsets, bits). The shapes come in runs: the operands drawn by
// kRunLength consecutive Next... calls repeat one random sequence of shape choices with fresh
// values. Random shapes each time would cost a mispredicted branch at every choice, in the
// generator and in the arithmetic under test alike, and so fewer operands per second; the
// runs still go through every shape.
class OperandGenerator {
 public:
  explicit OperandGenerator(std::uint64_t seed) : values_(seed), shapes_(~seed) {}

  std::uint64_t Bits() { return values_.Bits(); }
  std::uint64_t Below(std::uint64_t n) { return values_.Below(n); }
  bool OneIn(std::uint64_t n) { return values_.Below(n) == 0; }

  SoftExtended NextOperand() {
    StartShape();
    return Operand();
  }

  // A pair for a sum or a difference: often the second close to the first in magnitude, of
  // either sign (cancellation, carries, ties), or its neighbour in the last place.
  std::pair<SoftExtended, SoftExtended> NextPairForSum() {
    StartShape();
    const SoftExtended a = Operand();
    if (Shape(3) == 0) return {a, Near(a)};
    return {a, Operand()};
  }

  // A pair for a product or a quotient: often one whose result lies near the ends of the
  // exponent range (gradual underflow, overflow).
  std::pair<SoftExtended, SoftExtended> NextPairForProductOrQuotient(bool quotient) {
    StartShape();
    const SoftExtended a = Operand();
    if (Shape(3) != 0) return {a, Operand()};
    const int ea = a.SignAndExponent() & 0x7FFF;
    const int edge = Shape(2) == 0 ? 0 : 0x7FFF;                      // the result's exponent aimed at
    const int eb = quotient ? ea - edge + kBias : edge - ea + kBias;  // ea -/+ eb - bias = edge
    return {a, Normal(eb + static_cast<int>(Below(141)) - 70)};
  }

  // A 64-bit significand with its integer bit set, in one of the patterns that make the
  // rounding interesting.
  std::uint64_t Significand() {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    std::uint64_t s = Bits() | kIntegerBit;
    switch (Shape(8)) {
      case 0:
      case 1: {  // only the top bits: exact sums and products, and ties one bit further down
        const int kept = 1 + static_cast<int>(Below(63));
        s = (s >> (64 - kept)) << (64 - kept);
        break;
      }
      case 2:  // just above a power of two
        s = kIntegerBit + Below(std::uint64_t{1} << Below(16));
        break;
      case 3:  // just below the next one: runs of ones that carry
        s = ~std::uint64_t{0} - Below(std::uint64_t{1} << Below(16));
        break;
      case 4: {  // the low bits a tie pattern (10...0) or its neighbours, at a random depth
        const int depth = 1 + static_cast<int>(Below(63));
        s = ((s >> depth << depth) | std::uint64_t{1} << (depth - 1)) + Below(3) - 1;
        s |= kIntegerBit;
        break;
      }
      case 5:  // where a conversion to double ties: the 11 dropped bits 10000000000
        s = ((s >> 11 << 11) | 0x400u) + Below(3) - 1;
        s |= kIntegerBit;
        break;
      default:
        break;
    }
    return s;
  }

  SoftExtended Normal(int exponent) {
    const std::uint16_t sign = OneIn(2) ? 0x8000 : 0;
    exponent = std::clamp(exponent, 1, 0x7FFE);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | exponent), Significand());
  }

  // The program's kind of values: slider quotients, angles, sums of them, small integers.
  SoftExtended ProgramValue() {
    switch (Shape(6)) {
      case 0: return SoftExtended(static_cast<int>(Below(1001))) / 1000;
      case 1: return SoftExtended(static_cast<int>(Below(541)) + 10) / 100;
      case 2: return SoftExtended(static_cast<int>(Below(3601)) - 1800) * kPi / 1800;
      case 3: return SoftExtended(static_cast<int>(Below(2001)) - 1000);
      case 4: return SoftExtended(static_cast<double>(static_cast<std::int64_t>(Bits() >> 20)) * 1e-12);
      default: return SoftExtended(static_cast<double>(static_cast<std::int64_t>(Bits() >> 44) - 524288) / 64);
    }
  }

  static inline const SoftExtended kPi = SoftExtended::FromBits(0x4000, 0xC90FDAA22168C235u);

 private:
  static constexpr std::uint64_t kRunLength = 64;

  void StartShape() {
    if (operands_++ % kRunLength == 0) runSeed_ = values_.Bits();
    shapes_.Reseed(runSeed_);
  }

  std::uint64_t Shape(std::uint64_t n) { return shapes_.Below(n); }

  SoftExtended Special() {
    const std::uint16_t sign = OneIn(2) ? 0x8000 : 0;
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63, kQuietBit = std::uint64_t{1} << 62;
    switch (Shape(9)) {
      case 0: return SoftExtended::FromBits(sign, 0);                                                 // zero
      case 1: return SoftExtended::FromBits(sign | 0x7FFF, kIntegerBit);                              // infinity
      case 2: return SoftExtended::FromBits(sign | 0x7FFF, kIntegerBit | kQuietBit | (Bits() >> 2));  // quiet NaN
      case 3: return SoftExtended::FromBits(sign | 0x7FFF, kIntegerBit | ((Bits() >> 2) | 1u));       // signalling NaN
      case 4: return SoftExtended::FromBits(0xFFFF, kIntegerBit | kQuietBit);                         // the indefinite NaN
      case 5: return SoftExtended::FromBits(sign, Bits() >> (1 + Below(63)));                         // denormal
      case 6: return SoftExtended::FromBits(sign, Bits() | kIntegerBit);                              // pseudo-denormal
      case 7:  // unnormal
        return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | (1 + Below(0x7FFE))), Bits() >> (1 + Below(63)));
      default:  // pseudo-infinity or pseudo-NaN
        return SoftExtended::FromBits(sign | 0x7FFF, Bits() >> (1 + Below(63)));
    }
  }

  SoftExtended Operand() {
    const std::uint64_t kind = Shape(64);
    if (kind < 2) return SoftExtended::FromBits(static_cast<std::uint16_t>(Bits()), Bits());
    if (kind < 6) return Special();
    if (kind < 10) return Normal(1 + static_cast<int>(Below(130)));       // near underflow
    if (kind < 14) return Normal(0x7FFE - static_cast<int>(Below(130)));  // near overflow
    if (kind < 20) return Normal(1 + static_cast<int>(Below(0x7FFE)));    // anywhere
    if (kind < 28) return SoftExtended(std::bit_cast<double>(Bits()));    // any double
    if (kind < 36) return ProgramValue();
    return Normal(kBias - 70 + static_cast<int>(Below(141)));             // moderate
  }

  SoftExtended Near(SoftExtended a) {
    const int exponent = a.SignAndExponent() & 0x7FFF;
    if (Shape(4) == 0) {
      const std::uint64_t significand = a.Significand() + Below(5) - 2;
      return SoftExtended::FromBits(static_cast<std::uint16_t>(a.SignAndExponent() ^ (OneIn(2) ? 0x8000 : 0)),
                                    significand | (a.Significand() & (std::uint64_t{1} << 63)));
    }
    const int delta = Shape(2) == 0 ? static_cast<int>(Below(5)) - 2 : static_cast<int>(Below(141)) - 70;
    return Normal(exponent + delta);
  }

  Random values_;
  Random shapes_;
  std::uint64_t operands_ = 0;
  std::uint64_t runSeed_ = 0;
};

// How many operands each operation sees: 10^8 in the Release build; under the sanitizers,
// which slow every instruction down some tenfold, 10^6. VORKAN_OPERANDS_PER_OPERATION sets
// another count for a longer run by hand.
inline std::uint64_t OperandsPerOperation() {
  if (const char* text = std::getenv("VORKAN_OPERANDS_PER_OPERATION")) return std::strtoull(text, nullptr, 10);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
  return 1000000;
#elif defined(VORKAN_FEWER_OPERANDS)
  return VORKAN_FEWER_OPERANDS;
#else
  return 100000000;
#endif
}

// Runs check(generator) OperandsPerOperation() times, spread over the cores (two are enough
// for seconds), and returns the first failure it reports, if any.
template <typename Check>
std::optional<std::string> FirstFailure(std::uint64_t seed, Check check) {
  const std::uint64_t total = OperandsPerOperation();
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
  std::atomic<bool> failed{false};
  std::optional<std::string> first;
  std::mutex mutex;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      OperandGenerator generator(seed * 0x100000001B3u + t);
      for (std::uint64_t n = t; n < total && !failed.load(std::memory_order_relaxed); n += threads) {
        if (std::optional<std::string> failure = check(generator)) {
          const std::lock_guard lock(mutex);
          if (!first) first = std::move(failure);
          failed = true;
          return;
        }
      }
    });
  }
  for (std::thread& thread : pool) thread.join();
  return first;
}

}  // namespace extended_testing
