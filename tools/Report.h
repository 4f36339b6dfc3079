// The score, the fit and the derived quantities as vorkan-chart prints them: JSON values and
// readable English lines.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "JsonPrinter.h"
#include "analysis/DerivedGeometry.h"
#include "analysis/Fit.h"
#include "analysis/ObservedColour.h"
#include "analysis/StrokeScorer.h"
#include "model/Projection.h"
#include "model/SliderPositions.h"

namespace tools {

// "591,248,3292,1363,454", as --positions takes them.
std::string PositionsText(const model::SliderPositions& positions);

// [x, y], and a list of them.
Json PixelJson(model::Pixel pixel);
Json PixelsJson(std::span<const model::Pixel> pixels);

// One readable line: "blue: RMS 0.21 px (0.0035"), max 0.62 px (0.0103")".
std::string ScoreLine(analysis::ObservedColour colour, const analysis::Score& score);

// The values of a JSON member each; the caller names the member.
Json ScoreJson(analysis::ObservedColour colour, const analysis::Score& score);
Json DerivedJson(const analysis::DerivedQuantities& derived);
Json FitJson(analysis::ObservedColour colour, const std::optional<model::SliderPositions>& start,
             const analysis::FitResult& fit, char decimalSeparator);

// The fit in lines: the positions, the values as the edit boxes show them, the score, the
// equally good positions and a worse valley the start led to.
std::string FitText(analysis::ObservedColour colour, const std::optional<model::SliderPositions>& start,
                    const analysis::FitResult& fit, char decimalSeparator);

}  // namespace tools
