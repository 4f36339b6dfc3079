// The JSON document and the composed chart of vorkan-chart, for the program and its checks.
#include "ChartOutput.h"

#include "JsonPrinter.h"
#include "Report.h"
#include "analysis/DerivedGeometry.h"
#include "analysis/Twin.h"
#include "assets/Pictures.h"
#include "assets/PngEncoder.h"
#include "chart/OrbitalPlane.h"
#include "chart/Viewport.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace tools {

namespace {

// Where the JSON starts new lines, as it always has: at each member of the document, at each
// part of the derived quantities after the first, at the fit's members from its score on, and
// at each equally good fit.
constexpr JsonLineBreaks kJsonLines[] = {
    {"", 0, true},
    {"/derived", 1},
    {"/fit", 4},  // colour, start, positions and texts share the first line
    {"/fit/equivalents", 0},
};

// The task's number and its twin.
Json TaskJson(int taskNumber, const model::SliderPositions& positions) {
  return {{"number", taskNumber}, {"twin", model::AsArray(analysis::Twin(positions))}};
}

Json ChartJson(const ChartOptions& options, const ChartFindings& findings) {
  const model::TOrbitElements elements = model::ElementsFromPositions(options.positions);
  const model::OrbitPixels orbit = model::ComputeOrbitPixels(elements);
  const chart::PlaneFrame frame = chart::ComputePlaneFrame(elements);

  Json json = Json::object();
  json["positions"] = model::AsArray(options.positions);
  json["elements"] = {{"Eccentricity", elements.Eccentricity},   {"SemiMajorAxis", elements.SemiMajorAxis},
                      {"SemiMinorAxis", elements.SemiMinorAxis}, {"PeriastronAngle", elements.PeriastronAngle},
                      {"Inclination", elements.Inclination},     {"NodeAngle", elements.NodeAngle}};
  json["texts"] = model::ElementTextsFor(options.positions, elements, options.decimalSeparator);
  json["origin"] = PixelJson({orbit.origin.X0, orbit.origin.Y0});
  json["start"] = PixelJson(orbit.start);
  json["apastron"] = PixelJson(orbit.apastron);
  json["periastron"] = PixelJson(orbit.periastron);
  json["centre"] = PixelJson(orbit.centre);
  json["frame"] = {{"k", frame.k},
                   {"y1", frame.y1},
                   {"y2", frame.y2},
                   {"corners", PixelsJson(frame.corners)},
                   {"nodes", PixelsJson(frame.nodes)}};
  json["derived"] = DerivedJson(analysis::Derive(elements));
  if (findings.score) json["score"] = ScoreJson(*options.score, *findings.score);
  if (findings.fit) json["fit"] = FitJson(*options.fit, findings.fitStart, *findings.fit, options.decimalSeparator);
  if (options.task) json["task"] = TaskJson(*options.task, options.positions);
  json["samples"] = PixelsJson(orbit.samples);
  return json;
}

// The program's pictures, decoded once for all charts of a process.
const chart::Picture& WhiteBackground() {
  static const chart::Picture picture = assets::WhiteBackground();
  return picture;
}

const chart::Picture& ObservedOrbits() {
  static const chart::Picture picture = assets::ObservedOrbits();
  return picture;
}

}  // namespace

std::string ChartJsonText(const ChartOptions& options, const ChartFindings& findings) {
  return PrintJson(ChartJson(options, findings), kJsonLines) + '\n';
}

ComposedChart::ComposedChart(const ChartOptions& options)
    : controls_(options), viewport_(options.viewport), chart_(controls_, WhiteBackground(), ObservedOrbits()) {
  chart_.CreateChartBitmap();
  chart_.RefreshSequence();
}

std::vector<std::uint8_t> ComposedChart::Png() const {
  const assets::PixelRegion viewport{chart::kViewportLeft, chart::kViewportTop, chart::kViewportWidth,
                                    chart::kViewportHeight};
  return assets::EncodePng(Bitmap(), viewport_ ? viewport : assets::WholeBitmap(Bitmap()));
}

}  // namespace tools
