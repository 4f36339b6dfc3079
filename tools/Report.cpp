// JSON values and readable lines for the score, the fit and the derived quantities.
#include "Report.h"

#include <cstdio>
#include <sstream>

#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace tools {

using analysis::ObservedColour;

namespace {

// Dividing a length in pixels by this gives arcseconds.
constexpr double kScale = model::kPixelsPerArcsecond;

// Each length in both units; in ScoreLine's example, 0.21 pixels is 0.0035 arcseconds.
Json PixelsAndArcseconds(double pixels) { return {{"pixels", pixels}, {"arcseconds", pixels / kScale}}; }

Json SummaryJson(const analysis::DistanceSummary& summary) { return {{"rms", summary.rms}, {"max", summary.max}}; }

Json PositionsJson(const model::SliderPositions& positions) { return model::AsArray(positions); }

// The texts come from the elements the positions give, with the caller's decimal separator, so
// they read as the edit boxes would show them.
Json TextsJson(const model::SliderPositions& positions, char decimalSeparator) {
  return model::ElementTextsFor(positions, model::ElementsFromPositions(positions), decimalSeparator);
}

// A picture point as chart pixels.
Json OnChartJson(analysis::Vector2 picturePoint) {
  // Picture coordinates are shifted by the observed-orbits picture's left and top edges on the
  // chart.
  return Json::array({picturePoint.x + model::kObservedOrbitsLeft, picturePoint.y + model::kObservedOrbitsTop});
}

// "eccentricity 0,591, semi-major axis 2,48", periastron angle 329,2°, ..."
std::string ValuesText(const model::SliderPositions& positions, char decimalSeparator) {
  // Index 0 is the eccentricity, 1 the semi-major axis, 2 the periastron angle, 3 the inclination
  // and 4 the node angle; the '"' after the axis marks arcseconds, and each angle ends in a UTF-8
  // degree sign.
  const model::ElementTexts t =
      model::ElementTextsFor(positions, model::ElementsFromPositions(positions), decimalSeparator);
  return "eccentricity " + t[0] + ", semi-major axis " + t[1] + "\", periastron angle " + t[2] +
         "\xC2\xB0, inclination " + t[3] + "\xC2\xB0, node angle " + t[4] + "\xC2\xB0";
}

}  // namespace

// The values are joined by commas with no spaces, which is the form --positions reads back.
std::string PositionsText(const model::SliderPositions& positions) {
  std::string text;
  for (const int value : model::AsArray(positions)) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

Json PixelJson(model::Pixel pixel) { return Json::array({pixel.x, pixel.y}); }

Json PixelsJson(std::span<const model::Pixel> pixels) {
  Json json = Json::array();
  for (const model::Pixel pixel : pixels) json.push_back(PixelJson(pixel));
  return json;
}

std::string ScoreLine(ObservedColour colour, const analysis::Score& score) {
  // snprintf truncates instead of overflowing if the colour name and the four numbers ever exceed
  // 160 bytes.
  char line[160];
  std::snprintf(line, sizeof line, "%s: RMS %.2f px (%.4f\"), max %.2f px (%.4f\")", ColourName(colour), score.rms,
                score.rms / model::kPixelsPerArcsecond, score.max, score.max / model::kPixelsPerArcsecond);
  return line;
}

// The combined rms and max are given in pixels and arcseconds; each direction's summary is given
// in pixels only.
Json ScoreJson(ObservedColour colour, const analysis::Score& score) {
  return {{"colour", ColourName(colour)},
          {"rms", PixelsAndArcseconds(score.rms)},
          {"max", PixelsAndArcseconds(score.max)},
          {"modelToStroke", SummaryJson(score.modelToStroke)},
          {"strokeToModel", SummaryJson(score.strokeToModel)}};
}

// The centre is given twice: in chart pixels, and in arcseconds from the picture's focus point
// along the picture's own axes.
Json DerivedJson(const analysis::DerivedQuantities& d) {
  const analysis::ThieleInnes& c = d.thieleInnes;
  const analysis::Ellipse& e = d.apparent;
  return {
      {"thieleInnes", {{"A", c.A}, {"B", c.B}, {"F", c.F}, {"G", c.G}}},
      {"apparentEllipse",
       {{"centre", OnChartJson(e.centre)},
        {"centreArcseconds",
         Json::array({(e.centre.x - model::kObservedOrbitsFocusX) / kScale, (e.centre.y - model::kObservedOrbitsFocusY) / kScale})},
        {"semiMajorAxis", PixelsAndArcseconds(e.semiMajor)},
        {"semiMinorAxis", PixelsAndArcseconds(e.semiMinor)},
        {"directionDegrees", e.directionDegrees}}},
      {"focus",
       {{"pixel", PixelJson(d.focusPixel)},
        {"apparentFocus", OnChartJson(d.apparentFocus)},
        {"offset", PixelsAndArcseconds(d.focusOffsetPixels)}}},
  };
}

Json FitJson(ObservedColour colour, const std::optional<model::SliderPositions>& start,
             const analysis::FitResult& fit, char decimalSeparator) {
  // Each equally good fit carries only its rms, not a full score, along with the reason it cannot
  // be told apart.
  Json equivalents = Json::array();
  for (const analysis::EquivalentFit& e : fit.equivalents)
    equivalents.push_back({{"positions", PositionsJson(e.positions)},
                           {"texts", TextsJson(e.positions, decimalSeparator)},
                           {"rms", e.score.rms},
                           {"why", e.why}});

  // Ordered JSON keeps this member order, and the layout for "/fit" relies on it: colour, start,
  // positions and texts share the first line. start is null when no start was given.
  Json json = {{"colour", ColourName(colour)},
               {"start", start ? PositionsJson(*start) : Json()},
               {"positions", PositionsJson(fit.positions)},
               {"texts", TextsJson(fit.positions, decimalSeparator)},
               {"score", ScoreJson(colour, fit.score)},
               {"equivalents", std::move(equivalents)}};
  // localMinimum, when present, goes after equivalents, and evaluations is always the last member.
  if (fit.localMinimum)
    json["localMinimum"] = {{"positions", PositionsJson(fit.localMinimum->positions)},
                            {"score", ScoreJson(colour, fit.localMinimum->score)}};
  json["evaluations"] = fit.evaluations;
  return json;
}

std::string FitText(ObservedColour colour, const std::optional<model::SliderPositions>& start,
                    const analysis::FitResult& fit, char decimalSeparator) {
  std::ostringstream out;
  out << "fit to the " << ColourName(colour) << " ellipse: " << PositionsText(fit.positions) << '\n';
  out << "  " << ValuesText(fit.positions, decimalSeparator) << '\n';
  out << "  " << ScoreLine(colour, fit.score) << '\n';
  // The list of equally good positions and its heading appear only when there is at least one.
  if (!fit.equivalents.empty()) {
    out << "  equally good, the picture cannot tell them apart:\n";
    for (const analysis::EquivalentFit& e : fit.equivalents)
      out << "    " << PositionsText(e.positions) << " (" << ValuesText(e.positions, decimalSeparator) << "): " << e.why
          << '\n';
  }
  // A worse valley is reported only when a start was given, although the JSON reports one without
  // a start.
  if (start && fit.localMinimum)
    out << "  the descent from " << PositionsText(*start) << " alone ends in a worse valley at "
        << PositionsText(fit.localMinimum->positions) << ", " << ScoreLine(colour, fit.localMinimum->score) << '\n';
  return out.str();
}

}  // namespace tools
