// Anti-aliased model orbits and text fitted to pixel rows, for the picture generator.
#include "assets/generator/Drawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include "analysis/ModelCurve.h"
#include "model/OrbitElements.h"

namespace generator {

namespace {

// Samples around each orbit: on the largest, about 1,500 pixels round at 60 pixels per
// arcsecond, neighbours lie well under a tenth of a pixel apart.
constexpr int kCurveSamples = 24000;

// A pixel of an antialiased mask counts as ink from this coverage on, so that faint edge
// pixels do not decide where a line of text begins.
constexpr int kInkThreshold = 80;
// In bilevel mode a pixel counts as ink from half coverage on, both for the ink box and in
// DrawText, which paints such pixels in full colour and drops the rest.
constexpr int kBilevelThreshold = 128;

// Projects the point onto the line through a and b and clamps t to 0..1 so the nearest point stays
// on the segment. A zero-length segment keeps t at 0 and measures to a.
double DistanceToSegment(double px, double py, const CurvePoint& a, const CurvePoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0;
  if (lengthSquared > 0) t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / lengthSquared, 0.0, 1.0);
  const double ex = a.x + t * dx - px;
  const double ey = a.y + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Clamps before rounding, so a blended channel always lands in 0..255.
int Channel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0))); }

// Builds the QFont for both measuring and drawing, so advances and pictures agree. If Qt resolves
// a different family, it throws, because a substitute would change every metric.
QFont MakeFont(const FontChoice& choice, Smoothing smoothing) {
  QFont font(choice.family);
  font.setBold(choice.bold);
  // Painting on a QImage counts 96 dots per inch: a point is 4/3 pixel.
  font.setPointSizeF(choice.pixelSize * 0.75);
  font.setStretch(choice.stretch);
  font.setLetterSpacing(QFont::AbsoluteSpacing, choice.letterSpacing);
  font.setKerning(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Antialiased text uses grey coverage without subpixel colour, because the masks are read as a
  // single alpha channel.
  font.setStyleStrategy(smoothing == Smoothing::Bilevel ? QFont::NoAntialias
                                                        : QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  if (QFontInfo(font).family() != choice.family)
    throw std::runtime_error("font missing: " + choice.family.toStdString() + " (install fonts-liberation)");
  return font;
}

}  // namespace

// Samples the model orbit in pixel coordinates around the given focus and scale. The first point
// is repeated at the end so StrokeCoverage also draws the closing segment. curve.front() needs at
// least one sample.
std::vector<CurvePoint> ModelOrbit(const model::SliderPositions& positions, double focusX, double focusY,
                                   double pixelsPerArcsecond) {
  const std::vector<analysis::Vector2> points = analysis::ModelCurve(
      model::ElementsFromPositions(positions), kCurveSamples, {focusX, focusY, pixelsPerArcsecond});
  std::vector<CurvePoint> curve;
  curve.reserve(points.size() + 1);
  for (const analysis::Vector2& p : points) curve.push_back({p.x, p.y});
  curve.push_back(curve.front());  // closed
  return curve;
}

// Each pixel gets 1 minus its distance to the nearest segment. A pixel 0.25 from the curve gets
// 0.75, and pixels 1 or more away stay at 0. Taking the maximum rather than the sum keeps the
// joints between segments from getting darker.
std::vector<float> StrokeCoverage(const std::vector<CurvePoint>& curve, int width, int height) {
  std::vector<float> coverage(static_cast<std::size_t>(width) * height, 0.0f);
  for (std::size_t k = 1; k < curve.size(); ++k) {
    const CurvePoint& a = curve[k - 1];
    const CurvePoint& b = curve[k];
    // Coverage is positive only within one pixel of the segment, so its bounding box is widened by
    // one and clamped to the image.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - 1)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - 1)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + 1)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double c = 1.0 - DistanceToSegment(x, y, a, b);
        float& cell = coverage[static_cast<std::size_t>(y) * width + x];
        if (c > cell) cell = static_cast<float>(c);
      }
  }
  return coverage;
}

// Blends each pixel linearly toward the colour by its coverage. A white red channel of 255,
// blended toward 0 at coverage 0.75, becomes 63.75, which rounds to 64. The coverage vector must
// hold width times height values, in rows.
void ApplyCoverage(QImage& image, const std::vector<float>& coverage, QColor colour) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double c = coverage[static_cast<std::size_t>(y) * image.width() + x];
      if (c <= 0) continue;
      const QRgb old = line[x];
      line[x] = qRgb(Channel(qRed(old) + (colour.red() - qRed(old)) * c),
                     Channel(qGreen(old) + (colour.green() - qGreen(old)) * c),
                     Channel(qBlue(old) + (colour.blue() - qBlue(old)) * c));
    }
  }
}

// Measured with the same font settings as RenderText, so the advance matches the drawn text.
double TextAdvance(const TextRun& run, Smoothing smoothing) {
  return QFontMetricsF(MakeFont(run.font, smoothing)).horizontalAdvance(run.text);
}

// Draws the runs one after another on a transparent canvas, leaving a margin of the largest pixel
// size plus 4. With 13 pixels, for example, the margin is 17, the baseline is at 34 and the canvas
// is 55 high. The mask's origin is the pen start on the baseline, and its ink box covers the
// pixels at or above the threshold.
TextMask RenderText(const std::vector<TextRun>& runs, Smoothing smoothing) {
  double width = 0;
  double largest = 0;
  for (const TextRun& run : runs) {
    width += QFontMetricsF(MakeFont(run.font, smoothing)).horizontalAdvance(run.text);
    largest = std::max(largest, run.font.pixelSize);
  }
  const int margin = static_cast<int>(std::ceil(largest)) + 4;
  const int baseline = 2 * margin;
  QImage canvas(static_cast<int>(std::ceil(width)) + 2 * margin, 3 * margin + 4, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.setPen(Qt::black);
    double x = margin;
    for (const TextRun& run : runs) {
      const QFont font = MakeFont(run.font, smoothing);
      painter.setFont(font);
      painter.drawText(QPointF(x, baseline + run.baselineShift), run.text);
      x += QFontMetricsF(font).horizontalAdvance(run.text);
    }
  }
  TextMask mask;
  mask.origin = QPoint(margin, baseline);
  // The pen is black, so alpha alone carries the coverage.
  mask.coverage = canvas.convertToFormat(QImage::Format_Alpha8);
  const int threshold = smoothing == Smoothing::Bilevel ? kBilevelThreshold : kInkThreshold;
  int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const uchar* row = mask.coverage.constScanLine(y);
    for (int x = 0; x < canvas.width(); ++x)
      if (row[x] >= threshold) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  }
  // No pixel reached the threshold, for example text of spaces only.
  if (right < 0) {
    QString text;
    for (const TextRun& run : runs) text += run.text;
    throw std::runtime_error("text without ink: " + text.toStdString());
  }
  mask.ink = QRect(QPoint(left, top), QPoint(right, bottom));
  return mask;
}

// Tries sizes from 4 to 60 pixels and stops at the first size taller than wanted once a match has
// been seen. If sizes 11.00 through 11.35 match, the middle is 11.175, and round(223.5)/20 gives
// 11.2.
TextMask RenderTextWithInkHeight(const std::function<std::vector<TextRun>(double pixelSize)>& runsAtSize,
                                 int inkHeight, Smoothing smoothing, double* chosenPixelSize) {
  // Sizes in steps of 1/20 pixel; the ink height grows with the size, but hinting makes it
  // grow in jumps, so the middle of the run of sizes that give the wanted height is taken.
  double first = -1, last = -1;
  for (int step = 80; step <= 1200; ++step) {
    const double size = step / 20.0;
    const int height = RenderText(runsAtSize(size), smoothing).ink.height();
    if (height == inkHeight) {
      if (first < 0) first = size;
      last = size;
    } else if (height > inkHeight && first >= 0) {
      break;
    }
  }
  if (first < 0) throw std::runtime_error("no font size gives text " + std::to_string(inkHeight) + " rows high");
  const double size = std::round((first + last) / 2 * 20) / 20;
  if (chosenPixelSize) *chosenPixelSize = size;
  return RenderText(runsAtSize(size), smoothing);
}

// Tries spacing 0, then -0.05 and +0.05 up to -1 and +1, stopping at an exact ink width. A tie
// keeps the earlier spacing, so smaller and negative values win, and 0 is returned when nothing is
// closer.
double LetterSpacingForInkWidth(const std::function<TextMask(double spacing)>& render, int inkWidth) {
  double best = 0;
  int bestMiss = std::abs(render(0).ink.width() - inkWidth);
  for (int step = 1; step <= 20 && bestMiss > 0; ++step)
    for (const double spacing : {-step / 20.0, step / 20.0}) {
      const int miss = std::abs(render(spacing).ink.width() - inkWidth);
      if (miss < bestMiss) {
        best = spacing;
        bestMiss = miss;
      }
    }
  return best;
}

// Shifts the mask so that the top-left of its ink box lands at inkLeft, inkTop, and skips pixels
// outside the image. Antialiased pixels are blended by coverage, and bilevel pixels are either
// painted in full or left alone.
void DrawText(QImage& image, const TextMask& mask, int inkLeft, int inkTop, QColor colour, Smoothing smoothing) {
  const int dx = inkLeft - mask.ink.left();
  const int dy = inkTop - mask.ink.top();
  for (int y = 0; y < mask.coverage.height(); ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= image.height()) continue;
    const uchar* row = mask.coverage.constScanLine(y);
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(ty));
    for (int x = 0; x < mask.coverage.width(); ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= image.width() || row[x] == 0) continue;
      if (smoothing == Smoothing::Bilevel) {
        if (row[x] >= kBilevelThreshold) target[tx] = colour.rgb();
        continue;
      }
      const double c = row[x] / 255.0;
      const QRgb old = target[tx];
      target[tx] = qRgb(Channel(qRed(old) + (colour.red() - qRed(old)) * c),
                        Channel(qGreen(old) + (colour.green() - qGreen(old)) * c),
                        Channel(qBlue(old) + (colour.blue() - qBlue(old)) * c));
    }
  }
}

// QRect's right and bottom are inclusive, hence the <= in both loops. The rectangle is clipped to
// the image first.
void FillRect(QImage& image, QRect rect, QColor colour) {
  const QRect clipped = rect.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = clipped.left(); x <= clipped.right(); ++x) line[x] = colour.rgb();
  }
}

}  // namespace generator
