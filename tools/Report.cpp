// JSON members and readable lines for the score, the fit and the derived quantities.
#include "Report.h"

#include <sstream>

#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace tools {

namespace {

constexpr double kScale = model::kPixelsPerArcsecond;

void Pair(JsonWriter& json, double x, double y) {
  json.Raw("[");
  json.Number(x);
  json.Raw(", ");
  json.Number(y);
  json.Raw("]");
}

void PositionsArray(JsonWriter& json, const model::SliderPositions& positions) {
  json.Raw("[");
  const auto values = model::AsArray(positions);
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k) json.Raw(", ");
    json.Number(values[k]);
  }
  json.Raw("]");
}

void Texts(JsonWriter& json, const model::SliderPositions& positions, char decimalSeparator) {
  const model::ElementTexts texts =
      model::ElementTextsFor(positions, model::ElementsFromPositions(positions), decimalSeparator);
  json.Raw("[");
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (k) json.Raw(", ");
    json.String(texts[k]);
  }
  json.Raw("]");
}

void PixelsAndArcseconds(JsonWriter& json, double pixels) {
  json.Raw("{");
  json.Key("pixels");
  json.Number(pixels);
  json.Raw(", ");
  json.Key("arcseconds");
  json.Number(pixels / kScale);
  json.Raw("}");
}

void Summary(JsonWriter& json, const DistanceSummary& summary) {
  json.Raw("{");
  json.Key("rms");
  json.Number(summary.rms);
  json.Raw(", ");
  json.Key("max");
  json.Number(summary.max);
  json.Raw("}");
}

// "eccentricity 0,591, semi-major axis 2,48", periastron angle 329,2°, ..."
std::string ValuesText(const model::SliderPositions& positions, char decimalSeparator) {
  const model::ElementTexts t =
      model::ElementTextsFor(positions, model::ElementsFromPositions(positions), decimalSeparator);
  return "eccentricity " + t[0] + ", semi-major axis " + t[1] + "\", periastron angle " + t[2] +
         "\xC2\xB0, inclination " + t[3] + "\xC2\xB0, node angle " + t[4] + "\xC2\xB0";
}

}  // namespace

std::string PositionsText(const model::SliderPositions& positions) {
  std::string text;
  for (const int value : model::AsArray(positions)) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

void WriteScoreJson(JsonWriter& json, ObservedColour colour, const Score& score) {
  json.Raw("{");
  json.Key("colour");
  json.String(ColourName(colour));
  json.Raw(", ");
  json.Key("rms");
  PixelsAndArcseconds(json, score.rms);
  json.Raw(", ");
  json.Key("max");
  PixelsAndArcseconds(json, score.max);
  json.Raw(", ");
  json.Key("modelToStroke");
  Summary(json, score.modelToStroke);
  json.Raw(", ");
  json.Key("strokeToModel");
  Summary(json, score.strokeToModel);
  json.Raw("}");
}

void WriteDerivedJson(JsonWriter& json, const DerivedQuantities& d) {
  const ThieleInnes& c = d.thieleInnes;
  const Ellipse& e = d.apparent;
  json.Raw("{");
  json.Key("thieleInnes");
  json.Raw("{");
  json.Key("A");
  json.Number(c.A);
  json.Raw(", ");
  json.Key("B");
  json.Number(c.B);
  json.Raw(", ");
  json.Key("F");
  json.Number(c.F);
  json.Raw(", ");
  json.Key("G");
  json.Number(c.G);
  json.Raw("},\n    ");

  json.Key("apparentEllipse");
  json.Raw("{");
  json.Key("centre");
  Pair(json, e.centre.x + model::kObservedOrbitsLeft, e.centre.y + model::kObservedOrbitsTop);
  json.Raw(", ");
  json.Key("centreArcseconds");
  Pair(json, (e.centre.x - model::kObservedOrbitsFocusX) / kScale, (e.centre.y - model::kObservedOrbitsFocusY) / kScale);
  json.Raw(", ");
  json.Key("semiMajorAxis");
  PixelsAndArcseconds(json, e.semiMajor);
  json.Raw(", ");
  json.Key("semiMinorAxis");
  PixelsAndArcseconds(json, e.semiMinor);
  json.Raw(", ");
  json.Key("directionDegrees");
  json.Number(e.directionDegrees);
  json.Raw("},\n    ");

  json.Key("focus");
  json.Raw("{");
  json.Key("pixel");
  json.Raw("[");
  json.Number(d.focusPixel.x);
  json.Raw(", ");
  json.Number(d.focusPixel.y);
  json.Raw("], ");
  json.Key("apparentFocus");
  Pair(json, d.apparentFocus.x + model::kObservedOrbitsLeft, d.apparentFocus.y + model::kObservedOrbitsTop);
  json.Raw(", ");
  json.Key("offset");
  PixelsAndArcseconds(json, d.focusOffsetPixels);
  json.Raw("}}");
}

void WriteFitJson(JsonWriter& json, ObservedColour colour, const std::optional<model::SliderPositions>& start,
                  const FitResult& fit, char decimalSeparator) {
  json.Raw("{");
  json.Key("colour");
  json.String(ColourName(colour));
  json.Raw(", ");
  json.Key("start");
  if (start) PositionsArray(json, *start);
  else json.Raw("null");
  json.Raw(", ");
  json.Key("positions");
  PositionsArray(json, fit.positions);
  json.Raw(", ");
  json.Key("texts");
  Texts(json, fit.positions, decimalSeparator);
  json.Raw(",\n    ");
  json.Key("score");
  WriteScoreJson(json, colour, fit.score);
  json.Raw(",\n    ");
  json.Key("equivalents");
  json.Raw("[");
  for (std::size_t k = 0; k < fit.equivalents.size(); ++k) {
    const EquivalentFit& e = fit.equivalents[k];
    json.Raw(k ? ",\n      " : "\n      ");
    json.Raw("{");
    json.Key("positions");
    PositionsArray(json, e.positions);
    json.Raw(", ");
    json.Key("texts");
    Texts(json, e.positions, decimalSeparator);
    json.Raw(", ");
    json.Key("rms");
    json.Number(e.score.rms);
    json.Raw(", ");
    json.Key("why");
    json.String(e.why);
    json.Raw("}");
  }
  json.Raw("]");
  if (fit.localMinimum) {
    json.Raw(",\n    ");
    json.Key("localMinimum");
    json.Raw("{");
    json.Key("positions");
    PositionsArray(json, fit.localMinimum->positions);
    json.Raw(", ");
    json.Key("score");
    WriteScoreJson(json, colour, fit.localMinimum->score);
    json.Raw("}");
  }
  json.Raw(",\n    ");
  json.Key("evaluations");
  json.Number(fit.evaluations);
  json.Raw("}");
}

std::string FitText(ObservedColour colour, const std::optional<model::SliderPositions>& start, const FitResult& fit,
                    char decimalSeparator) {
  std::ostringstream out;
  out << "fit to the " << ColourName(colour) << " ellipse: " << PositionsText(fit.positions) << '\n';
  out << "  " << ValuesText(fit.positions, decimalSeparator) << '\n';
  out << "  " << ScoreLine(colour, fit.score) << '\n';
  if (!fit.equivalents.empty()) {
    out << "  equally good, the picture cannot tell them apart:\n";
    for (const EquivalentFit& e : fit.equivalents)
      out << "    " << PositionsText(e.positions) << " (" << ValuesText(e.positions, decimalSeparator) << "): " << e.why
          << '\n';
  }
  if (start && fit.localMinimum)
    out << "  the descent from " << PositionsText(*start) << " alone ends in a worse valley at "
        << PositionsText(fit.localMinimum->positions) << ", " << ScoreLine(colour, fit.localMinimum->score) << '\n';
  return out.str();
}

}  // namespace tools
