// The scale factors the window supports: QT_SCALE_FACTOR is limited to 1 to 4 before Qt reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::qt {

// Below 1 a chart pixel would be smaller than a screen pixel, which the chart view cannot
// show (it paints a stale intro around the chart and shears its rows after a resize); far
// above 4 the window's buffers grow without bound (a factor of 1000 asked for 12.7 GB).
inline constexpr double kSmallestScaleFactor = 1.0;
inline constexpr double kLargestScaleFactor = 4.0;

struct ScaleFactorLimit {
  std::string factor;  // the text to set instead, "1" or "4"
  std::string note;    // the line that says so, without the program's name
};

// For the text of QT_SCALE_FACTOR: nothing when Qt may use it as it stands (a factor from 1
// to 4, or a text that is no number, which Qt ignores), else the nearest supported factor.
// Read as Qt reads it, so "nan" and "inf" are numbers too; nan is taken as 1.
std::optional<ScaleFactorLimit> LimitedScaleFactor(std::string_view text);

// Applies the limit to the environment, saying so in one line on stderr. Called before the
// application object exists, which is when Qt reads the variable.
void LimitScaleFactor();

}  // namespace platform::qt
