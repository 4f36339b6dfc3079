// Numbers as the edit boxes show them: general format, 15 significant digits.
#pragma once

#include <string>

#include "model/ExtendedPrecision.h"

namespace model::inline VORKAN_ARITHMETIC {

inline constexpr int kSignificantDigits = 15;

// Rounded to 15 significant digits and written with as few digits as that allows;
// exponent notation only below 0.0001 and from 1e15 on. An infinity or a NaN, which no
// slider position gives, reads "INF", "-INF" or "NAN".
std::string FormatGeneral(Extended value, char decimalSeparator);

}  // namespace model
