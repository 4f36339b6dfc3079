// Functions of the extended type that the library would otherwise give: our own, the same bits everywhere.
#pragma once

#include "model/ExtendedPrecision.h"

namespace model::inline VORKAN_ARITHMETIC {

// The library's sine, cosine, arc tangent and hypotenuse differ from processor to processor
// and from library to library in their last bits (glibc's own differ between its x87, SSE and
// FMA versions). The teacher's computations, whose numbers vorkan-chart prints to the last
// digit, use these instead: built from the extended type's + - * / and square root only, so
// both arithmetics and every processor give the same bits. They carry about 125 bits inside
// and round once at the end, so they are correctly rounded (to nearest, ties to even) except
// for a result within about 2^-120 of the midpoint between two neighbours, which random
// arguments do not meet, and for a hypotenuse of denormals, which may round twice.

// |x|, the sign bit cleared and nothing else; the larger and the smaller of two values, as
// std::fmax and std::fmin choose them (a NaN loses against a number).
Extended Abs(Extended x);
Extended Fmax(Extended a, Extended b);
Extended Fmin(Extended a, Extended b);

// sqrt(x^2 + y^2) without overflow or underflow in between.
Extended Hypot(Extended x, Extended y);

// The angle of (x, y) in -pi..pi, with the special cases of C's atan2 (signed zeros, infinities).
Extended Atan2(Extended y, Extended x);

// The arc cosine of x in -1..1, in 0..pi; NaN outside.
Extended Acos(Extended x);

// Cosine and sine of any angle, for every extended value: the argument is reduced by an exact
// multiple of pi/2 with 16,640 bits of 2/pi, so huge angles are as exact as small ones. This
// is the function of the mathematics, without the program's table (model::Cos and model::Sin
// look there first).
Extended CorrectlyRoundedCos(Extended angleRadians);
Extended CorrectlyRoundedSin(Extended angleRadians);

// The same functions of doubles, rounded once, to the nearest double (not through an extended
// result, which would round twice).
double HypotOfDoubles(double x, double y);
double Atan2OfDoubles(double y, double x);
double CosOfDouble(double angleRadians);
double SinOfDouble(double angleRadians);

}  // namespace model
