// Numbers with a fixed count of decimals and the user's decimal separator, whatever the C locale.
#pragma once

#include <string>

namespace teacher {

// 0.0234 with 2 decimals and ',' gives "0,02": the digits printf's "%.2f" gives in the C
// locale (the same correctly rounded value), so the strip shows vorkan-chart's numbers. The
// toolkit may have set the process's locale to the user's, which std::to_chars ignores.
// The separator is a byte of Latin-1, as the edit boxes take it; the text is UTF-8.
std::string FixedText(double value, int decimals, char decimalSeparator);

}  // namespace teacher
