// The score, the fit and the derived quantities as vorkan-chart prints them: JSON members and
// readable English lines.
#pragma once

#include <optional>
#include <string>

#include "Derived.h"
#include "Fit.h"
#include "JsonWriter.h"
#include "Score.h"
#include "model/SliderPositions.h"

namespace tools {

// "591,248,3292,1363,454", as --positions takes them.
std::string PositionsText(const model::SliderPositions& positions);

// The values of a JSON member each; the caller writes the key.
void WriteScoreJson(JsonWriter& json, ObservedColour colour, const Score& score);
void WriteDerivedJson(JsonWriter& json, const DerivedQuantities& derived);
void WriteFitJson(JsonWriter& json, ObservedColour colour, const std::optional<model::SliderPositions>& start,
                  const FitResult& fit, char decimalSeparator);

// The fit in lines: the positions, the values as the edit boxes show them, the score, the
// equally good positions and a worse valley the start led to.
std::string FitText(ObservedColour colour, const std::optional<model::SliderPositions>& start, const FitResult& fit,
                    char decimalSeparator);

}  // namespace tools
