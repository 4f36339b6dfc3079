// The worksheet's picture and answer key.
#include "analysis/Worksheet.h"

#include <string_view>

#include "analysis/Caption.h"
#include "analysis/Task.h"
#include "analysis/Twin.h"
#include "model/ChartGeometry.h"
#include "model/OrbitElements.h"

namespace analysis {

namespace {

// The caption's baseline lies this far below the picture: its capitals (16 pixels) stand in
// the middle of the band.
constexpr int kCaptionBaselineBelowPicture = 28;

// Labels as the window's controls name the elements, padded to one column for the values.
constexpr std::size_t kLabelColumns = 28;

std::string Padded(std::string_view label) {
  // Columns count characters, not bytes: the labels hold a few two-byte letters.
  std::size_t columns = 0;
  for (const char c : label)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  std::string line = "  " + std::string(label);
  if (columns < kLabelColumns) line.append(kLabelColumns - columns, ' ');
  return line;
}

}  // namespace

std::string WorksheetPictureName(int taskNumber) { return "Aufgabe-" + std::to_string(taskNumber) + ".png"; }

std::string AnswerKeyName(int taskNumber) { return "Aufgabe-" + std::to_string(taskNumber) + "-Loesung.txt"; }

std::string TaskCaption(int taskNumber) { return "Aufgabe " + std::to_string(taskNumber); }

chart::ChartBitmap WorksheetPicture(int taskNumber, const chart::Picture& target, const chart::Picture& captionFont) {
  chart::ChartBitmap sheet(model::kViewportWidth, model::kViewportHeight + kWorksheetCaptionBandHeight);
  sheet.DrawPicture(0, 0, target);
  const std::string caption = TaskCaption(taskNumber);
  const int width = CaptionWidth(caption, captionFont);
  DrawCaption(sheet, caption, (sheet.Width() - width) / 2, model::kViewportHeight + kCaptionBaselineBelowPicture,
              captionFont);
  return sheet;
}

std::string AnswerKey(int taskNumber, char decimalSeparator) {
  const model::SliderPositions p = TaskPositions(taskNumber);
  const model::ElementTexts texts = model::ElementTextsFor(p, model::ElementsFromPositions(p), decimalSeparator);
  const model::SliderPositions twin = Twin(p);
  const model::ElementTexts twinTexts = model::ElementTextsFor(twin, model::ElementsFromPositions(twin), decimalSeparator);
  // Edit1 to Edit5 hold eccentricity, semi-major axis, periastron angle, inclination and node
  // angle; the window shows the node angle above the inclination.
  std::string key = "Vorkan-Ellipse, " + TaskCaption(taskNumber) + ": L\u00F6sung\n\n";
  key += "Die Werte, wie die Anzeigefelder sie zeigen:\n";
  key += Padded("Exzentrizit\u00E4t e") + texts[0] + "\n";
  key += Padded("Gro\u00DFe Halbachse a") + texts[1] + " Bogensekunden\n";
  key += Padded("Periastronwinkel \u03C9") + texts[2] + " Grad\n";
  key += Padded("Winkel \u03A9 zur Knotenlinie") + texts[4] + " Grad\n";
  key += Padded("Inklination i") + texts[3] + " Grad\n\n";
  key += "Ebenso richtig ist der Zwilling: dieselbe Ellipse, in der Gegenrichtung durchlaufen\n";
  key += "(Periastronwinkel 360\u00B0 \u2212 \u03C9, Inklination 180\u00B0 \u2212 i):\n";
  key += Padded("Periastronwinkel \u03C9") + twinTexts[2] + " Grad\n";
  key += Padded("Inklination i") + twinTexts[3] + " Grad\n";
  return key;
}

}  // namespace analysis
