// vorkan-chart: the orbit model and the chart of Vorkan-Ellipse, without the window.
#include <exception>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ChartOptions.h"
#include "JsonPrinter.h"
#include "Report.h"
#include "analysis/DerivedGeometry.h"
#include "analysis/Fit.h"
#include "analysis/StrokeScorer.h"
#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "analysis/Twin.h"
#include "analysis/Worksheet.h"
#include "assets/Pictures.h"
#include "assets/PngEncoder.h"
#include "chart/Chart.h"
#include "chart/OrbitalPlane.h"
#include "chart/Viewport.h"
#include "files/AtomicFile.h"
#include "files/CheckedWrite.h"
#include "files/MessageText.h"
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

// What --score and --fit found, for the positions the output describes.
struct Findings {
  std::optional<analysis::Score> score;
  std::optional<analysis::FitResult> fit;
  std::optional<model::SliderPositions> fitStart;
};

// The task's number and its twin, for the JSON.
tools::Json TaskJson(int taskNumber, const model::SliderPositions& positions) {
  return {{"number", taskNumber}, {"twin", model::AsArray(analysis::Twin(positions))}};
}

// The worksheet of a task, as the window saves it, as PNG bytes.
std::vector<std::uint8_t> WorksheetPng(int taskNumber) {
  const chart::Picture target = analysis::TargetPicture(analysis::TaskPositions(taskNumber), assets::ObservedOrbits());
  const chart::ChartBitmap sheet = analysis::WorksheetPicture(taskNumber, target, assets::CaptionFont());
  return assets::EncodePng(sheet, assets::WholeBitmap(sheet));
}

// Where the JSON starts new lines, as it always has: at each member of the document, at each
// part of the derived quantities after the first, at the fit's members from its score on, and
// at each equally good fit.
constexpr tools::JsonLineBreaks kJsonLines[] = {
    {"", 0, true},
    {"/derived", 1},
    {"/fit", 4},  // colour, start, positions and texts share the first line
    {"/fit/equivalents", 0},
};

tools::Json ChartJson(const tools::ChartOptions& options, const Findings& findings) {
  const model::TOrbitElements elements = model::ElementsFromPositions(options.positions);
  const model::OrbitPixels orbit = model::ComputeOrbitPixels(elements);
  const chart::PlaneFrame frame = chart::ComputePlaneFrame(elements);

  tools::Json json = tools::Json::object();
  json["positions"] = model::AsArray(options.positions);
  json["elements"] = {{"Eccentricity", elements.Eccentricity},   {"SemiMajorAxis", elements.SemiMajorAxis},
                      {"SemiMinorAxis", elements.SemiMinorAxis}, {"PeriastronAngle", elements.PeriastronAngle},
                      {"Inclination", elements.Inclination},     {"NodeAngle", elements.NodeAngle}};
  json["texts"] = model::ElementTextsFor(options.positions, elements, options.decimalSeparator);
  json["origin"] = tools::PixelJson({orbit.origin.X0, orbit.origin.Y0});
  json["start"] = tools::PixelJson(orbit.start);
  json["apastron"] = tools::PixelJson(orbit.apastron);
  json["periastron"] = tools::PixelJson(orbit.periastron);
  json["centre"] = tools::PixelJson(orbit.centre);
  json["frame"] = {{"k", frame.k},
                   {"y1", frame.y1},
                   {"y2", frame.y2},
                   {"corners", tools::PixelsJson(frame.corners)},
                   {"nodes", tools::PixelsJson(frame.nodes)}};
  json["derived"] = tools::DerivedJson(analysis::Derive(elements));
  if (findings.score) json["score"] = tools::ScoreJson(*options.score, *findings.score);
  if (findings.fit)
    json["fit"] = tools::FitJson(*options.fit, findings.fitStart, *findings.fit, options.decimalSeparator);
  if (options.task) json["task"] = TaskJson(*options.task, options.positions);
  json["samples"] = tools::PixelsJson(orbit.samples);
  return json;
}

// The chart as a refresh of the window leaves it for these controls, as PNG bytes.
std::vector<std::uint8_t> ChartPng(const tools::ChartOptions& options) {
  const chart::Picture white = assets::WhiteBackground();
  const chart::Picture observed = assets::ObservedOrbits();
  FixedControls controls(options);
  chart::Chart chart(controls, white, observed);
  chart.CreateChartBitmap();
  chart.RefreshSequence();
  const assets::PixelRegion viewport{chart::kViewportLeft, chart::kViewportTop, chart::kViewportWidth,
                                    chart::kViewportHeight};
  return assets::EncodePng(chart.Bitmap(), options.viewport ? viewport : assets::WholeBitmap(chart.Bitmap()));
}

int Run(tools::ChartOptions options) {
  if (options.help) {
    files::WriteStandardOutput(tools::kChartUsage);
    return kExitDone;
  }

  // The fit comes first: the chart, the JSON and the score then describe its positions.
  Findings findings;
  // The observed-orbits picture is decoded only for a score or a fit.
  const auto scorerFor = [](analysis::ObservedColour colour) {
    return analysis::MakeScorer(assets::ObservedOrbits(), colour);
  };
  std::optional<analysis::StrokeScorer> fitScorer;
  if (options.fit) {
    if (options.positionsGiven) findings.fitStart = options.positions;
    fitScorer.emplace(scorerFor(*options.fit));
    findings.fit = analysis::FitStroke(*fitScorer, findings.fitStart);
    options.positions = findings.fit->positions;
  }
  if (options.task) options.positions = analysis::TaskPositions(*options.task);
  if (options.score) {
    const model::TOrbitElements elements = model::ElementsFromPositions(options.positions);
    findings.score = options.fit == options.score ? fitScorer->Evaluate(elements)
                                                  : scorerFor(*options.score).Evaluate(elements);
  }

  if (options.pngPath) {
    const std::vector<std::uint8_t> png = options.task ? WorksheetPng(*options.task) : ChartPng(options);
    if (*options.pngPath == tools::kStandardOutputName) {
      files::WriteStandardOutput(png);
      return kExitDone;  // standard output holds the PNG alone
    }
    files::ReplaceFileAtomically(*options.pngPath, png);
  }

  // The text is written in one piece at the end, so a failure to write it is seen and reported.
  std::ostringstream out;
  if (options.json) {
    out << tools::PrintJson(ChartJson(options, findings), kJsonLines) << '\n';
  } else if (options.task) {
    out << "task " << *options.task << ": " << tools::PositionsText(options.positions) << " (twin "
        << tools::PositionsText(analysis::Twin(options.positions)) << ")\n\n"
        << analysis::AnswerKey(*options.task, options.decimalSeparator);
  } else {
    if (findings.fit)
      out << tools::FitText(*options.fit, findings.fitStart, *findings.fit, options.decimalSeparator);
    if (findings.score) out << tools::ScoreLine(*options.score, *findings.score) << '\n';
  }
  files::WriteStandardOutput(out.view());
  return kExitDone;
}

// One line on stderr; if even that fails, the exit status still tells. The program's own
// messages quote outside text already escaped; other messages go through Escaped first.
void Complain(std::string_view message) {
  const std::string line = "vorkan-chart: " + std::string(message) + "\n";
  (void)files::WriteAll(STDERR_FILENO, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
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
    (void)files::WriteAll(STDERR_FILENO, std::span(reinterpret_cast<const std::uint8_t*>(kMessage), sizeof kMessage - 1));
    return kExitFailure;
  } catch (const files::WriteError& error) {
    Complain(error.what());
    return kExitFailure;
  } catch (const std::exception& error) {
    // Whatever else went wrong: one line and status 1, never an abort.
    Complain(files::Escaped(error.what()));
    return kExitFailure;
  } catch (...) {
    Complain("unexpected error");
    return kExitFailure;
  }
}
