// The tip: one possible fit of Vorkan A, in the values the window's edit boxes show.
#include <vector>

#include "assets/generator/Drawing.h"
#include "assets/generator/GeneratedPictures.h"

namespace generator {

namespace {

constexpr int kWidth = 190;
constexpr int kHeight = 196;
constexpr int kLeft = 10;
constexpr int kUnderlineRight = 178;

const QColor kInk(0, 0, 0);

std::vector<TextRun> Plain(const QString& text, const char* family, bool bold, double size) {
  return {{text, FontChoice{family, bold, size}}};
}

}  // namespace

QImage MakeTip() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  const Smoothing smooth = Smoothing::Antialiased;

  // The heading, from the umlaut to the descenders, fills rows 10 to 25; its underline lies on row 25.
  const TextMask heading = RenderTextWithInkHeight(
      [](double s) { return Plain(QString::fromUtf8("Mögliche Anpassung:"), "Liberation Sans", true, s); }, 16, smooth);
  DrawText(image, heading, kLeft + heading.ink.left() - heading.origin.x(), 10, kInk, smooth);
  FillRect(image, QRect(QPoint(kLeft, 25), QPoint(kUnderlineRight, 25)), kInk);

  // The four elements in one serif size: "e=0,591" runs from the top of its digits (row 33)
  // to the foot of its comma (row 48).
  double serif = 0;
  RenderTextWithInkHeight([](double s) { return Plain("e=0,591", "Liberation Serif", false, s); }, 16, smooth, &serif);
  const struct {
    const char* text;
    int top;
  } elements[] = {{"e=0,591", 33}, {"ω=329,2°", 58}, {"i=136,3°", 84}, {"Ω=45,4°", 110}};
  for (const auto& line : elements) {
    const TextMask mask = RenderText(Plain(QString::fromUtf8(line.text), "Liberation Serif", false, serif), smooth);
    DrawText(image, mask, kLeft + mask.ink.left() - mask.origin.x(), line.top, kInk, smooth);
  }

  // The semi-major axis of Vorkan A, a with the subscript A, is left to the slider.
  double sans = 0;
  const TextMask slider = RenderTextWithInkHeight(
      [](double s) {
        return std::vector<TextRun>{{"a", FontChoice{"Liberation Sans", false, s}},
                                    {"A", FontChoice{"Liberation Sans", false, s * 0.62}, s * 0.2},
                                    {" = Schieberegler", FontChoice{"Liberation Sans", false, s}}};
      },
      16, smooth, &sans);
  DrawText(image, slider, kLeft + slider.ink.left() - slider.origin.x(), 137, kInk, smooth);
  const TextMask find = RenderText(Plain("(Anpassung finden)", "Liberation Sans", false, sans), smooth);
  DrawText(image, find, kLeft + find.ink.left() - find.origin.x(), 160, kInk, smooth);
  return image;
}

}  // namespace generator
