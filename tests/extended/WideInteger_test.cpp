// The portable 128-bit products and quotients that builds without unsigned __int128 use.
#include "model/WideInteger.h"

#include <gtest/gtest.h>

#include "ExtendedOperands.h"

namespace extended_testing {
namespace {

using model::wide::U128;

// The compiler's own 128-bit type is the reference; __extension__ keeps pedantic builds from
// rejecting it.
__extension__ typedef unsigned __int128 Native;

TEST(WideInteger, PortableProductsAndQuotientsEqualTheNativeOnes) {
  OperandGenerator g(16);
  for (int n = 0; n < 1000000; ++n) {
    // Full words, and words with long runs of ones or zeros, where carries go wrong.
    const auto word = [&g] { return g.OneIn(2) ? g.Bits() : g.Significand() >> g.Below(64); };
    const std::uint64_t a = word(), b = word();
    // Widening a first makes the multiplication 128 bits wide, so no high bits are lost.
    const Native product = static_cast<Native>(a) * b;
    ASSERT_EQ(model::wide::MultiplyPortable(a, b),
              (U128{static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)}))
        << a << " * " << b;
    // A zero b would divide by zero, so 1 takes its place.
    const std::uint64_t divisor = b == 0 ? 1 : b;
    const std::uint64_t hi = a % divisor, lo = word();  // hi < divisor, so the quotient fits
    const Native numerator = static_cast<Native>(hi) << 64 | lo;
    const model::wide::QuotientRemainder q = model::wide::DividePortable(hi, lo, divisor);
    ASSERT_EQ(q.quotient, static_cast<std::uint64_t>(numerator / divisor)) << hi << ":" << lo << " / " << divisor;
    ASSERT_EQ(q.remainder, static_cast<std::uint64_t>(numerator % divisor)) << hi << ":" << lo << " / " << divisor;
  }
}

TEST(WideInteger, ShiftsRightKeepingWhatFellOffInTheStickyBit) {
  const U128 value{0x8000000000000001u, 0x0000000000000003u};
  bool sticky = false;
  // By 1: the high word's low 1 moves to the top of the low word, 0x3 becomes 0x1 there, and the
  // dropped 1 sets sticky.
  EXPECT_EQ(model::wide::ShiftRightSticky(value, 1, sticky), (U128{0x4000000000000000u, 0x8000000000000001u}));
  EXPECT_TRUE(sticky);
  sticky = false;
  // Exactly 64 moves the high word down whole, so nothing falls off and sticky stays clear.
  EXPECT_EQ(model::wide::ShiftRightSticky({1, 0}, 64, sticky), (U128{0, 1}));
  EXPECT_FALSE(sticky);
  EXPECT_EQ(model::wide::ShiftRightSticky(value, 65, sticky), (U128{0, 0x4000000000000000u}));
  EXPECT_TRUE(sticky);
  sticky = false;
  // A count past 128 leaves zero, with the lost 1 only in sticky.
  EXPECT_EQ(model::wide::ShiftRightSticky({0, 1}, 500, sticky), (U128{0, 0}));
  EXPECT_TRUE(sticky);
}

}  // namespace
}  // namespace extended_testing
