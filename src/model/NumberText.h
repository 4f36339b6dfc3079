// Numbers as the edit boxes show them: general format, 15 significant digits.
#pragma once

#include <string>

namespace model {

inline constexpr int kSignificantDigits = 15;

// Rounded to 15 significant digits and written with as few digits as that allows;
// exponent notation only below 0.0001 and from 1e15 on.
std::string FormatGeneral(long double value, char decimalSeparator);

}  // namespace model
