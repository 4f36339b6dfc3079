// vorkan-chart: the orbit model and the chart of Vorkan-Ellipse, without the window.
#include <exception>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ChartOptions.h"
#include "ChartOutput.h"
#include "Report.h"
#include "analysis/Fit.h"
#include "analysis/StrokeScorer.h"
#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "analysis/Twin.h"
#include "analysis/Worksheet.h"
#include "assets/Pictures.h"
#include "assets/PngEncoder.h"
#include "files/AtomicFile.h"
#include "files/CheckedWrite.h"
#include "files/MessageText.h"
#include "model/OrbitElements.h"

namespace {

// The exit statuses that --help and the README document.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;   // output not written, or any other failure
constexpr int kExitBadInput = 2;

// The worksheet of a task, as the window saves it, as PNG bytes.
std::vector<std::uint8_t> WorksheetPng(int taskNumber) {
  const chart::Picture target = analysis::TargetPicture(analysis::TaskPositions(taskNumber), assets::ObservedOrbits());
  const chart::ChartBitmap sheet = analysis::WorksheetPicture(taskNumber, target, assets::CaptionFont());
  return assets::EncodePng(sheet, assets::WholeBitmap(sheet));
}

int Run(tools::ChartOptions options) {
  if (options.help) {
    files::WriteStandardOutput(tools::kChartUsage);
    return kExitDone;
  }

  // The fit comes first: the chart, the JSON and the score then describe its positions.
  tools::ChartFindings findings;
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
    const std::vector<std::uint8_t> png =
        options.task ? WorksheetPng(*options.task) : tools::ComposedChart(options).Png();
    if (*options.pngPath == tools::kStandardOutputName) {
      files::WriteStandardOutput(png);
      return kExitDone;  // standard output holds the PNG alone
    }
    files::ReplaceFileAtomically(*options.pngPath, png);
  }

  // The text is written in one piece at the end, so a failure to write it is seen and reported.
  std::ostringstream out;
  if (options.json) {
    out << tools::ChartJsonText(options, findings);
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
