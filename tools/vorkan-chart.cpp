// vorkan-chart: the orbit model and the chart of Vorkan-Ellipse, without the window.
#include <exception>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AtomicFile.h"
#include "ChartOptions.h"
#include "CheckedWrite.h"
#include "Derived.h"
#include "Fit.h"
#include "JsonWriter.h"
#include "MessageText.h"
#include "PngEncoder.h"
#include "Report.h"
#include "Score.h"
#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/OrbitalPlane.h"
#include "chart/Viewport.h"
#include "model/Projection.h"

namespace {

// The exit statuses that --help and the README document.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;   // output not written, or any other failure
constexpr int kExitBadInput = 2;

// The controls of the window, held still: the chart reads them as a refresh would.
class FixedControls : public chart::ChartHost {
 public:
  explicit FixedControls(const tools::ChartOptions& options) : options_(options) {}
  model::SliderPositions SliderPositions() const override { return options_.positions; }
  bool ModelChecked() const override { return options_.model; }
  bool OverlayChecked() const override { return options_.overlay; }
  char DecimalSeparator() const override { return options_.decimalSeparator; }
  void ShowElementTexts(const model::ElementTexts&) override {}
  void PresentChart(const chart::ChartBitmap&) override {}

 private:
  const tools::ChartOptions& options_;
};

void WritePixel(tools::JsonWriter& json, model::Pixel p) {
  json.Raw("[");
  json.Number(p.x);
  json.Raw(", ");
  json.Number(p.y);
  json.Raw("]");
}

template <typename Range>
void WritePixels(tools::JsonWriter& json, const Range& pixels) {
  json.Raw("[");
  bool first = true;
  for (const model::Pixel p : pixels) {
    if (!first) json.Raw(", ");
    first = false;
    WritePixel(json, p);
  }
  json.Raw("]");
}

// What --score and --fit found, for the positions the output describes.
struct Findings {
  std::optional<tools::Score> score;
  std::optional<tools::FitResult> fit;
  std::optional<model::SliderPositions> fitStart;
};

void WriteJson(std::ostream& out, const tools::ChartOptions& options, const Findings& findings) {
  const model::TOrbitElements elements = model::ElementsFromPositions(options.positions);
  const model::ElementTexts texts = model::ElementTextsFor(options.positions, elements, options.decimalSeparator);
  const model::OrbitPixels orbit = model::ComputeOrbitPixels(elements);
  const chart::PlaneFrame frame = chart::ComputePlaneFrame(elements);

  tools::JsonWriter json(out);
  json.Raw("{\n  ");
  json.Key("positions");
  json.Raw("[");
  const auto positions = model::AsArray(options.positions);
  for (std::size_t k = 0; k < positions.size(); ++k) {
    if (k) json.Raw(", ");
    json.Number(positions[k]);
  }
  json.Raw("],\n  ");

  json.Key("elements");
  const std::pair<const char*, double> fields[] = {
      {"Eccentricity", elements.Eccentricity},   {"SemiMajorAxis", elements.SemiMajorAxis},
      {"SemiMinorAxis", elements.SemiMinorAxis}, {"PeriastronAngle", elements.PeriastronAngle},
      {"Inclination", elements.Inclination},     {"NodeAngle", elements.NodeAngle}};
  json.Raw("{");
  for (std::size_t k = 0; k < std::size(fields); ++k) {
    if (k) json.Raw(", ");
    json.Key(fields[k].first);
    json.Number(fields[k].second);
  }
  json.Raw("},\n  ");

  json.Key("texts");
  json.Raw("[");
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (k) json.Raw(", ");
    json.String(texts[k]);
  }
  json.Raw("],\n  ");

  json.Key("origin");
  WritePixel(json, {orbit.origin.X0, orbit.origin.Y0});
  const std::pair<const char*, model::Pixel> points[] = {
      {"start", orbit.start}, {"apastron", orbit.apastron}, {"periastron", orbit.periastron}, {"centre", orbit.centre}};
  for (const auto& [name, pixel] : points) {
    json.Raw(",\n  ");
    json.Key(name);
    WritePixel(json, pixel);
  }

  json.Raw(",\n  ");
  json.Key("frame");
  json.Raw("{");
  json.Key("k");
  json.Number(frame.k);
  json.Raw(", ");
  json.Key("y1");
  json.Number(frame.y1);
  json.Raw(", ");
  json.Key("y2");
  json.Number(frame.y2);
  json.Raw(", ");
  json.Key("corners");
  WritePixels(json, frame.corners);
  json.Raw(", ");
  json.Key("nodes");
  WritePixels(json, frame.nodes);
  json.Raw("},\n  ");

  json.Key("derived");
  tools::WriteDerivedJson(json, tools::Derive(elements));
  json.Raw(",\n  ");
  if (findings.score) {
    json.Key("score");
    tools::WriteScoreJson(json, *options.score, *findings.score);
    json.Raw(",\n  ");
  }
  if (findings.fit) {
    json.Key("fit");
    tools::WriteFitJson(json, *options.fit, findings.fitStart, *findings.fit, options.decimalSeparator);
    json.Raw(",\n  ");
  }

  json.Key("samples");
  WritePixels(json, orbit.samples);
  json.Raw("\n}\n");
}

// The chart as a refresh of the window leaves it for these controls, as PNG bytes.
std::vector<std::uint8_t> ChartPng(const tools::ChartOptions& options) {
  const assets::Picture white = assets::WhiteBackground();
  const assets::Picture observed = assets::ObservedOrbits();
  FixedControls controls(options);
  chart::Chart chart(controls, white, observed);
  chart.CreateChartBitmap();
  chart.RefreshSequence();
  const tools::PixelRegion viewport{chart::kViewportLeft, chart::kViewportTop, chart::kViewportWidth,
                                    chart::kViewportHeight};
  return tools::EncodePng(chart.Bitmap(), options.viewport ? viewport : tools::WholeBitmap(chart.Bitmap()));
}

int Run(tools::ChartOptions options) {
  if (options.help) {
    tools::WriteStandardOutput(tools::kChartUsage);
    return kExitDone;
  }

  // The fit comes first: the chart, the JSON and the score then describe its positions.
  Findings findings;
  std::optional<tools::StrokeScorer> fitScorer;
  if (options.fit) {
    if (options.positionsGiven) findings.fitStart = options.positions;
    fitScorer.emplace(tools::MakeScorer(*options.fit));
    findings.fit = tools::FitStroke(*fitScorer, findings.fitStart);
    options.positions = findings.fit->positions;
  }
  if (options.score) {
    const model::TOrbitElements elements = model::ElementsFromPositions(options.positions);
    findings.score = options.fit == options.score ? fitScorer->Evaluate(elements)
                                                  : tools::MakeScorer(*options.score).Evaluate(elements);
  }

  if (options.pngPath) {
    const std::vector<std::uint8_t> png = ChartPng(options);
    if (*options.pngPath == tools::kStandardOutputName) tools::WriteStandardOutput(png);
    else tools::ReplaceFileAtomically(*options.pngPath, png);
  }

  // The text is written in one piece at the end, so a failure to write it is seen and reported.
  std::ostringstream out;
  if (options.json) {
    WriteJson(out, options, findings);
  } else {
    if (findings.fit)
      out << tools::FitText(*options.fit, findings.fitStart, *findings.fit, options.decimalSeparator);
    if (findings.score) out << tools::ScoreLine(*options.score, *findings.score) << '\n';
  }
  tools::WriteStandardOutput(out.view());
  return kExitDone;
}

// One line on stderr; if even that fails, the exit status still tells. The program's own
// messages quote outside text already escaped; other messages go through Escaped first.
void Complain(std::string_view message) {
  const std::string line = "vorkan-chart: " + std::string(message) + "\n";
  (void)tools::WriteAll(STDERR_FILENO, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(tools::ParseChartOptions(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const tools::UsageError& error) {
    Complain(error.what());
    return kExitBadInput;
  } catch (const std::bad_alloc&) {
    // Written without building a string: there may be no memory for one.
    static constexpr char kMessage[] = "vorkan-chart: out of memory\n";
    (void)tools::WriteAll(STDERR_FILENO, std::span(reinterpret_cast<const std::uint8_t*>(kMessage), sizeof kMessage - 1));
    return kExitFailure;
  } catch (const tools::WriteError& error) {
    Complain(error.what());
    return kExitFailure;
  } catch (const std::exception& error) {
    // Whatever else went wrong: one line and status 1, never an abort.
    Complain(tools::Escaped(error.what()));
    return kExitFailure;
  } catch (...) {
    Complain("unexpected error");
    return kExitFailure;
  }
}
