// Worksheets: the picture with its caption set from the committed glyphs, the German answer key,
// the file names.
#include "analysis/Worksheet.h"

#include <cstdint>
#include <stdexcept>

#include <gtest/gtest.h>

#include "analysis/Caption.h"
#include "analysis/TargetPicture.h"
#include "analysis/Task.h"
#include "assets/Pictures.h"

namespace analysis {
namespace {

const chart::Picture& Font() {
  static const chart::Picture font = assets::CaptionFont();
  return font;
}

std::uint64_t PixelHash(const chart::ChartBitmap& bitmap) {
  std::uint64_t hash = 1469598103934665603u;
  for (std::size_t k = 0; k < static_cast<std::size_t>(bitmap.Width()) * bitmap.Height(); ++k)
    hash = (hash ^ bitmap.Pixels()[k]) * 1099511628211u;
  return hash;
}

TEST(WorksheetPicture, IsTheTargetWithItsCaptionCentredUnderIt) {
  const int task = 12345;
  const chart::Picture target = TargetPicture(TaskPositions(task), assets::ObservedOrbits());
  const chart::ChartBitmap sheet = WorksheetPicture(task, target, Font());
  ASSERT_EQ(sheet.Width(), 800);
  ASSERT_EQ(sheet.Height(), 570 + kWorksheetCaptionBandHeight);
  for (int y = 0; y < 570; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(sheet.PixelAt(x, y), target.At(x, y)) << x << "," << y;
  // The caption's ink: grey only, inside the band, as far from the left edge as from the right.
  int left = 800, right = -1, top = sheet.Height(), bottom = -1, dark = 0;
  for (int y = 570; y < sheet.Height(); ++y)
    for (int x = 0; x < 800; ++x) {
      const std::uint32_t pixel = sheet.PixelAt(x, y);
      if (pixel == 0xFFFFFFFFu) continue;
      ASSERT_TRUE((pixel >> 16 & 0xFF) == (pixel & 0xFF) && (pixel >> 8 & 0xFF) == (pixel & 0xFF)) << x << "," << y;
      dark += (pixel & 0xFF) < 128;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  EXPECT_LE(std::abs(left - (799 - right)), 3);
  EXPECT_GT(top, 575);
  EXPECT_LT(bottom, sheet.Height() - 3);
  EXPECT_GT(right - left, 120);  // "Aufgabe 12345" at 22 pixels
  EXPECT_GT(dark, 150);
  // Values: the worksheet as it was first drawn; the same on every machine.
  EXPECT_EQ(PixelHash(sheet), 0xda9b4880db574309u);
}

TEST(Caption, AdvancesGlyphByGlyph) {
  EXPECT_EQ(CaptionWidth("ab", Font()), CaptionWidth("a", Font()) + CaptionWidth("b", Font()));
  // Liberation Sans has figures of one width, so task numbers line up.
  EXPECT_EQ(CaptionWidth("11111", Font()), CaptionWidth("80808", Font()));
  EXPECT_GT(CaptionWidth("W", Font()), CaptionWidth("i", Font()));
  EXPECT_GT(CaptionWidth(" ", Font()), 0);
  EXPECT_EQ(CaptionWidth("", Font()), 0);
  EXPECT_GT(CaptionWidth("\xC3\xA4\xC3\x9F\xC2\xB0", Font()), 0);  // ä ß °
}

TEST(Caption, RefusesWhatTheFontCannotSet) {
  chart::ChartBitmap bitmap(100, 40);
  EXPECT_THROW(CaptionWidth("\xE2\x82\xAC", Font()), std::invalid_argument);  // the euro sign
  EXPECT_THROW(CaptionWidth("a\xC3", Font()), std::invalid_argument);           // cut off
  EXPECT_THROW(CaptionWidth("\xA4", Font()), std::invalid_argument);            // a continuation byte alone
  EXPECT_THROW(DrawCaption(bitmap, "\t", 0, 30, Font()), std::invalid_argument);
}

TEST(AnswerKey, ListsTheValuesAsTheEditBoxesShowThemAndTheTwin) {
  // Task 12345 is 251,244,2208,222,-52; its twin 251,244,1392,1578,-52.
  EXPECT_EQ(AnswerKey(12345, ','),
            "Vorkan-Ellipse, Aufgabe 12345: L\u00F6sung\n"
            "\n"
            "Die Werte, wie die Anzeigefelder sie zeigen:\n"
            "  Exzentrizit\u00E4t e             0,251\n"
            "  Gro\u00DFe Halbachse a           2,44 Bogensekunden\n"
            "  Periastronwinkel \u03C9          220,8 Grad\n"
            "  Winkel \u03A9 zur Knotenlinie    -5,2 Grad\n"
            "  Inklination i               22,2 Grad\n"
            "\n"
            "Ebenso richtig ist der Zwilling: dieselbe Ellipse, in der Gegenrichtung durchlaufen\n"
            "(Periastronwinkel 360\u00B0 \u2212 \u03C9, Inklination 180\u00B0 \u2212 i):\n"
            "  Periastronwinkel \u03C9          139,2 Grad\n"
            "  Inklination i               157,8 Grad\n");
  const std::string point = AnswerKey(12345, '.');
  EXPECT_NE(point.find("  Exzentrizit\u00E4t e             0.251\n"), std::string::npos) << point;
  EXPECT_NE(point.find("  Inklination i               157.8 Grad\n"), std::string::npos) << point;
}

TEST(WorksheetFiles, AreNamedAfterTheTask) {
  EXPECT_EQ(WorksheetPictureName(12345), "Aufgabe-12345.png");
  EXPECT_EQ(AnswerKeyName(12345), "Aufgabe-12345-Loesung.txt");
  EXPECT_EQ(TaskCaption(99999), "Aufgabe 99999");
}

}  // namespace
}  // namespace analysis
