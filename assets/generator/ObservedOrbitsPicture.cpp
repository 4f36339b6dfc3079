// The observed orbits of Vorkan A and B, the centre of mass and the scale bar.
#include <cstdlib>

#include "assets/generator/Drawing.h"
#include "assets/generator/GeneratedPictures.h"
#include "model/ChartGeometry.h"

namespace generator {

namespace {

constexpr int kWidth = model::kObservedOrbitsWidth;
constexpr int kHeight = model::kObservedOrbitsHeight;
constexpr int kDotX = model::kObservedOrbitsFocusX;
constexpr int kDotY = model::kObservedOrbitsFocusY;
constexpr int kPixelsPerArcsecond = model::kPixelsPerArcsecond;

// The scale bar: five arcseconds on row 53, a tick per arcsecond rising to row 45, the
// digits on rows 31 to 40 and the word below the bar.
constexpr int kBarRow = 53;
constexpr int kBarLeft = 474;
constexpr int kBarArcseconds = 5;
constexpr int kTickTop = 45;
constexpr int kDigitTop = 31;
constexpr int kDigitHeight = 10;
constexpr int kWordCapitalTop = 65;
constexpr int kWordCapitalHeight = 12;
constexpr int kWordRight = 775;
constexpr int kWordWidth = 121;  // x 655 to 775

const QColor kBlack(0, 0, 0);

void DrawScaleBar(QImage& image) {
  const int barRight = kBarLeft + kBarArcseconds * kPixelsPerArcsecond;
  FillRect(image, QRect(QPoint(kBarLeft, kBarRow), QPoint(barRight, kBarRow)), kBlack);
  for (int k = 0; k <= kBarArcseconds; ++k) {
    const int x = kBarLeft + k * kPixelsPerArcsecond;
    FillRect(image, QRect(QPoint(x, kTickTop), QPoint(x, kBarRow)), kBlack);
    // Bold digits, centred on the tick; a width of six puts the extra column on the left.
    const TextMask digit = RenderTextWithInkHeight(
        [&](double size) {
          return std::vector<TextRun>{{QString::number(k), FontChoice{"Liberation Sans", true, size}}};
        },
        kDigitHeight, Smoothing::Bilevel);
    DrawText(image, digit, x - digit.ink.width() / 2, kDigitTop, kBlack, Smoothing::Bilevel);
  }

  // The capitals decide the size, the width of the word its letter spacing; it ends where
  // the bar ends.
  double size = 0;
  const TextMask capital = RenderTextWithInkHeight(
      [](double s) { return std::vector<TextRun>{{"B", FontChoice{"Liberation Sans", false, s}}}; }, kWordCapitalHeight,
      Smoothing::Bilevel, &size);
  // Hinted bilevel glyphs have whole-pixel advances, so a narrower face would jump past the
  // width; the spacing between the letters meets it.
  const auto word = [size](double spacing) {
    return RenderText({{"Bogensekunden", FontChoice{"Liberation Sans", false, size, 100, spacing}}}, Smoothing::Bilevel);
  };
  const TextMask mask = word(LetterSpacingForInkWidth(word, kWordWidth));
  // The word's ink may start above its capitals (the ascenders of d and k).
  const int top = kWordCapitalTop - (capital.ink.top() - mask.ink.top());
  DrawText(image, mask, kWordRight - mask.ink.width() + 1, top, kBlack, Smoothing::Bilevel);
}

}  // namespace

QImage MakeObservedOrbits() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);

  ApplyCoverage(image, StrokeCoverage(ModelOrbit(kVorkanB, kDotX, kDotY, kPixelsPerArcsecond), kWidth, kHeight),
                QColor(255, 0, 0));
  ApplyCoverage(image, StrokeCoverage(ModelOrbit(kVorkanA, kDotX, kDotY, kPixelsPerArcsecond), kWidth, kHeight),
                QColor(0, 0, 255));

  // The centre of mass: the same 13-pixel diamond as the chart's star marker.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (std::abs(dx) + std::abs(dy) <= 2) image.setPixel(kDotX + dx, kDotY + dy, kBlack.rgb());

  DrawScaleBar(image);
  return image;
}

}  // namespace generator
