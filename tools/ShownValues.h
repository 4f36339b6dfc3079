// The values the edit boxes show (0,591 / 2,48 / 329,2), read back into slider positions.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "model/SliderPositions.h"

namespace tools {

// Decimal places of each slider's shown value, in slider order: one step of a slider is one
// unit in the last place (eccentricity in thousandths, semi-major axis in hundredths of an
// arcsecond, the three angles in tenths of a degree).
inline constexpr std::array<int, model::kSliderCount> kShownDecimals = {3, 2, 1, 1, 1};

// The option that takes the slider's shown value: its name with hyphens, "--semi-major-axis".
std::string ShownValueOption(std::size_t slider);

// The position of the slider whose edit box shows this value. The text is read exactly as a
// decimal number (an optional '-', digits, and a point or a comma followed by digits), never
// through a floating-point value. Throws UsageError for text that is not such a number, for a
// value between two steps of the slider (naming the steps on either side that lie in its
// range) and for a value
// outside its range; decimalSeparator writes the values named when the text has none.
int PositionFromShownValue(std::size_t slider, const std::string& text, char decimalSeparator);

// The position's value as the edit box shows it.
std::string ShownValueText(std::size_t slider, int position, char decimalSeparator);

}  // namespace tools
