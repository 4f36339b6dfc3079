// vorkan-chart: the orbit model and the chart of Vorkan-Ellipse, without the window.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "ChartOptions.h"
#include "Derived.h"
#include "Fit.h"
#include "JsonWriter.h"
#include "Report.h"
#include "Score.h"
#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/OrbitalPlane.h"
#include "model/Projection.h"

namespace {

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

// Written beside the target and renamed over it only when complete.
void WritePng(const std::string& path, const tools::ChartOptions& options) {
  const chart::Picture white = assets::WhiteBackground();
  const chart::Picture observed = assets::ObservedOrbits();
  FixedControls controls(options);
  chart::Chart chart(controls, white, observed);
  chart.CreateChartBitmap();
  chart.RefreshSequence();

  const chart::ChartBitmap& bitmap = chart.Bitmap();
  const QImage view(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                    bitmap.Width() * 4, QImage::Format_RGB32);
  const QImage rgb = view.convertToFormat(QImage::Format_RGB888);

  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly))
    throw tools::UsageError("cannot write '" + path + "': " + file.errorString().toStdString());
  QImageWriter writer(&file, "png");
  if (!writer.write(rgb)) {
    file.cancelWriting();
    throw tools::UsageError("cannot write '" + path + "': " + writer.errorString().toStdString());
  }
  if (!file.commit()) throw tools::UsageError("cannot write '" + path + "': " + file.errorString().toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    tools::ChartOptions options = tools::ParseChartOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << tools::kChartUsage;
      return 0;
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

    if (options.pngPath) WritePng(*options.pngPath, options);
    if (options.json) {
      WriteJson(std::cout, options, findings);
    } else {
      if (findings.fit)
        std::cout << tools::FitText(*options.fit, findings.fitStart, *findings.fit, options.decimalSeparator);
      if (findings.score) std::cout << tools::ScoreLine(*options.score, *findings.score) << '\n';
    }
    return 0;
  } catch (const tools::UsageError& error) {
    std::cerr << "vorkan-chart: " << error.what() << '\n';
    return 2;
  }
}
