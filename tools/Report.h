// The score, the fit and the derived quantities as vorkan-chart prints them: JSON values and
// readable English lines.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "Derived.h"
#include "Fit.h"
#include "JsonPrinter.h"
#include "Score.h"
#include "model/Projection.h"
#include "model/SliderPositions.h"

namespace tools {

// "591,248,3292,1363,454", as --positions takes them.
std::string PositionsText(const model::SliderPositions& positions);

// [x, y], and a list of them.
Json PixelJson(model::Pixel pixel);
Json PixelsJson(std::span<const model::Pixel> pixels);

// The values of a JSON member each; the caller names the member.
Json ScoreJson(ObservedColour colour, const Score& score);
Json DerivedJson(const DerivedQuantities& derived);
Json FitJson(ObservedColour colour, const std::optional<model::SliderPositions>& start, const FitResult& fit,
             char decimalSeparator);

// The fit in lines: the positions, the values as the edit boxes show them, the score, the
// equally good positions and a worse valley the start led to.
std::string FitText(ObservedColour colour, const std::optional<model::SliderPositions>& start, const FitResult& fit,
                    char decimalSeparator);

}  // namespace tools
