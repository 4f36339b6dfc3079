// The intro page: what the program is for, and a small chart of the two observed orbits.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "assets/generator/Drawing.h"
#include "assets/generator/GeneratedPictures.h"

namespace generator {

namespace {

constexpr int kWidth = 996;
constexpr int kHeight = 620;

// The text column.
constexpr int kColumnLeft = 17;
constexpr int kColumnRight = 441;  // last pixel
constexpr int kHeadingTop = 19;
constexpr int kHeadingHeight = 16;
constexpr int kHeadingWidth = 234;  // x 112 to 345
constexpr int kHeadingStretch = 92;
constexpr int kRuleRow = 54;
constexpr int kFirstLineTop = 89;
constexpr double kLinePitch = 23.4;
constexpr int kBodyPixelSize = 16;
constexpr double kLetterShare = 0.4;         // of a justified line's extra width
constexpr double kMaxLetterSpacing = 0.25;   // pixels

// The chart: frame, axes crossing at the centre of mass, one arcsecond = 32.5 pixels.
constexpr int kFrameLeft = 461;
constexpr int kFrameRight = 968;
constexpr int kFrameTop = 87;
constexpr int kFrameBottom = 377;
constexpr int kFrameWidth = 2;
constexpr int kCrossX = 773;
constexpr int kCrossY = 261;
constexpr double kPixelsPerArcsecond = 32.5;
constexpr int kTicksLeft = 9, kTicksRight = 5, kTicksUp = 5, kTicksDown = 3;
constexpr int kTickHalfLength = 2;

// The compass: both arrows start at the corner.
constexpr int kCompassX = 890;
constexpr int kCompassY = 153;
constexpr int kNorthTipY = 117;
constexpr int kWestTipX = 927;

const QColor kInk(0, 0, 0);
const QColor kRuleGrey(160, 160, 160);
const QColor kFrameGrey(127, 127, 127);
const QColor kAxisGrey(100, 100, 100);

// The two paragraphs. '*' switches bold on and off, '|' marks where a word may be hyphenated;
// a word may also break after a hyphen of its own.
struct Paragraph {
  int lines;
  const char* source;
};

const Paragraph kParagraphs[] = {
    {15,
     "Vorkan ist ein *Dop|pel|stern|sys|tem:* Zwei Ster|ne, der hel|le Haupt|stern Vorkan A und sein "
     "licht|schwa|cher Be|glei|ter Vorkan B, um|krei|sen ih|ren ge|mein|sa|men Schwer|punkt auf "
     "el|lip|ti|schen Bah|nen. Die *schein|ba|re Be|we|gung* der bei|den Ster|ne am Him|mel ist gut "
     "be|kannt. Rech|net man die gleich|för|mi|ge Ei|gen|be|we|gung des gan|zen Sys|tems her|aus, so "
     "blei|ben die el|lip|ti|schen Bah|nen üb|rig, die die Ab|bil|dung rechts zeigt: die gro|ße ro|te "
     "El|lip|se von Vorkan B und die klei|ne blaue von Vorkan A. Der ge|mein|sa|me Schwer|punkt liegt im "
     "Schnitt|punkt der Ach|sen. Die gro|ßen Halb|ach|sen die|ser El|lip|sen sind aber nicht die der "
     "wah|ren Bah|nen, denn die Bahn|ebe|ne ist ge|gen|über dem Be|ob|ach|ter um zwei Ach|sen ge|kippt: "
     "um die In|kli|na|ti|on und um den Win|kel der Kno|ten|li|nie. Au|ßer|dem sind die El|lip|sen "
     "in|ner|halb der Bahn|ebe|ne um den Peri|astron|win|kel ge|dreht."},
    {5,
     "Mit die|sem *Com|pu|ter|pro|gramm* kannst du die drei Win|kel, die gro|ßen Halb|ach|sen und die "
     "Ex|zen|tri|zi|tät durch Pro|bie|ren selbst her|aus|fin|den. Da|zu stellst du mit den "
     "Schie|be|reg|lern ei|ne *Mo|dell|el|lip|se* ein und ver|än|derst sie so lan|ge, bis sie ei|ne der "
     "beiden Vorkan-Ellipsen ge|nau über|deckt."},
};

struct Piece {
  QString text;
  bool bold = false;
};

// A word as pieces of one weight each.
using Word = std::vector<Piece>;

// The unit of line breaking: a word, or the part of a word up to a hyphenation point.
struct Fragment {
  Word text;
  bool endsWord = true;
  bool endsWithHyphen = false;  // a hyphen of the word itself: a break there adds none
  bool shortSide = false;       // a break here leaves two letters or fewer on one side
};

std::size_t WordLength(const Word& word) {
  std::size_t length = 0;
  for (const Piece& piece : word) length += piece.text.size();
  return length;
}

std::vector<Fragment> ParseParagraph(const QString& source) {
  std::vector<Fragment> fragments;
  Fragment current;
  bool bold = false;
  const auto close = [&](bool endsWord) {
    if (current.text.empty()) return;
    current.endsWord = endsWord;
    fragments.push_back(current);
    current = Fragment();
  };
  for (const QChar c : source) {
    if (c == '*') {
      bold = !bold;
    } else if (c == '|') {
      close(false);
    } else if (c == ' ') {
      close(true);
    } else {
      if (current.text.empty() || current.text.back().bold != bold) current.text.push_back({QString(), bold});
      current.text.back().text += c;
      if (c == '-') {
        current.endsWithHyphen = true;
        close(false);
      }
    }
  }
  close(true);
  // Letters of the word before and after each break inside it.
  std::size_t wordBegin = 0;
  for (std::size_t k = 0; k < fragments.size(); ++k) {
    if (!fragments[k].endsWord) continue;
    int total = 0;
    for (std::size_t m = wordBegin; m <= k; ++m) total += static_cast<int>(WordLength(fragments[m].text));
    int before = 0;
    for (std::size_t m = wordBegin; m < k; ++m) {
      before += static_cast<int>(WordLength(fragments[m].text));
      fragments[m].shortSide = before <= 2 || total - before <= 2;
    }
    wordBegin = k + 1;
  }
  return fragments;
}

QFont BodyFont(bool bold, double letterSpacing = 0) {
  QFont font("Liberation Sans");
  font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  font.setPixelSize(kBodyPixelSize);
  font.setBold(bold);
  font.setKerning(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  return font;
}

double WordWidth(const Word& word, double letterSpacing = 0) {
  double width = 0;
  for (const Piece& piece : word)
    width += QFontMetricsF(BodyFont(piece.bold, letterSpacing)).horizontalAdvance(piece.text);
  return width;
}

using Line = std::vector<Word>;

// The words of fragments [begin, end), with a hyphen when the line breaks inside a word.
Line MakeLine(const std::vector<Fragment>& fragments, std::size_t begin, std::size_t end) {
  Line line;
  bool joinNext = false;
  for (std::size_t k = begin; k < end; ++k) {
    if (!joinNext) line.emplace_back();
    for (const Piece& piece : fragments[k].text) {
      if (line.back().empty() || line.back().back().bold != piece.bold) line.back().push_back({QString(), piece.bold});
      line.back().back().text += piece.text;
    }
    joinNext = !fragments[k].endsWord;
  }
  const Fragment& last = fragments[end - 1];
  if (!last.endsWord && !last.endsWithHyphen) line.back().back().text += '-';
  return line;
}

double NaturalWidth(const Line& line, double letterSpacing = 0) {
  double width = 0;
  for (const Word& word : line) width += WordWidth(word, letterSpacing);
  return width;
}

// How a justified line fills the column: part of its extra width goes between the letters,
// so that the word spaces vary less, and a tight line gives a little back the same way.
struct Justification {
  double letterSpacing = 0;
  double gap = 0;  // between words
};

Justification Justify(const Line& line, double width, double space) {
  const int gaps = static_cast<int>(line.size()) - 1;
  if (gaps < 1) return {0, space};
  int letters = 0;
  for (const Word& word : line) letters += static_cast<int>(WordLength(word));
  const double extra = width - NaturalWidth(line) - gaps * space;
  const double letterSpacing = std::clamp(kLetterShare * extra / letters, -kMaxLetterSpacing, kMaxLetterSpacing);
  return {letterSpacing, (width - NaturalWidth(line, letterSpacing)) / gaps};
}

// Breaks a paragraph into exactly `lineCount` justified lines, choosing the breaks that keep
// the word spaces most even over the whole paragraph (a small Knuth-Plass): every line but
// the last is stretched to the column, a space may shrink a little but not much, a hyphen
// costs a little, one that leaves two letters on a line more, two in a row much more.
std::vector<Line> BreakLines(const std::vector<Fragment>& fragments, double width, int lineCount) {
  const double space = QFontMetricsF(BodyFont(false)).horizontalAdvance(' ');
  const double minimumSpace = 0.8 * space;
  const double kHyphenCost = 30, kShortHyphenCost = 45, kDoubleHyphenCost = 300, kInfinity = 1e300;
  const std::size_t n = fragments.size();
  // cost[k][j]: the cheapest way to set fragments [0, j) in k lines; from[k][j] its last break.
  std::vector<std::vector<double>> cost(lineCount + 1, std::vector<double>(n + 1, kInfinity));
  std::vector<std::vector<std::size_t>> from(lineCount + 1, std::vector<std::size_t>(n + 1, 0));
  cost[0][0] = 0;
  for (int k = 1; k <= lineCount; ++k)
    for (std::size_t i = 0; i < n; ++i) {
      if (cost[k - 1][i] >= kInfinity || (i > 0 && fragments[i - 1].endsWord == false && k == 1)) continue;
      for (std::size_t j = i + 1; j <= n; ++j) {
        const Line line = MakeLine(fragments, i, j);
        const double natural = NaturalWidth(line);
        const int gaps = static_cast<int>(line.size()) - 1;
        if (natural + gaps * minimumSpace > width) break;
        const bool last = j == n;
        if (last != (k == lineCount)) continue;
        double lineCost = 0;
        if (!last) {
          if (gaps == 0) continue;
          const double stretch = (Justify(line, width, space).gap - space) / space;
          lineCost = 100 * stretch * stretch;
          if (!fragments[j - 1].endsWord) {
            lineCost += fragments[j - 1].shortSide ? kShortHyphenCost : kHyphenCost;
            if (i > 0 && !fragments[i - 1].endsWord) lineCost += kDoubleHyphenCost;
          }
        } else if (natural + gaps * space > width) {
          continue;  // the last line keeps its natural spaces
        }
        if (cost[k - 1][i] + lineCost < cost[k][j]) {
          cost[k][j] = cost[k - 1][i] + lineCost;
          from[k][j] = i;
        }
      }
    }
  if (cost[lineCount][n] >= kInfinity)
    throw std::runtime_error("the paragraph does not fit into " + std::to_string(lineCount) + " lines");
  std::vector<Line> lines(lineCount);
  std::size_t end = n;
  for (int k = lineCount; k >= 1; --k) {
    const std::size_t begin = from[k][end];
    lines[k - 1] = MakeLine(fragments, begin, end);
    end = begin;
  }
  return lines;
}

void DrawBody(QImage& image) {
  // The tops of the ascenders, a row above the capitals, lie on the line tops.
  const TextMask tall = RenderText({{"dH", FontChoice{"Liberation Sans", false, kBodyPixelSize}}}, Smoothing::Antialiased);
  const int ascent = tall.origin.y() - tall.ink.top();
  const double columnWidth = kColumnRight - kColumnLeft + 1;
  const double space = QFontMetricsF(BodyFont(false)).horizontalAdvance(' ');

  QPainter painter(&image);
  painter.setPen(kInk);
  int lineNumber = 0;
  for (const Paragraph& paragraph : kParagraphs) {
    const std::vector<Line> lines =
        BreakLines(ParseParagraph(QString::fromUtf8(paragraph.source)), columnWidth, paragraph.lines);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const Line& line = lines[k];
      const bool last = k + 1 == lines.size();
      const Justification justification =
          last ? Justification{0, space} : Justify(line, columnWidth, space);
      const double letterSpacing = justification.letterSpacing;
      const double gap = justification.gap;
      const int baseline = static_cast<int>(std::floor(kFirstLineTop + kLinePitch * lineNumber)) + ascent;
      double x = kColumnLeft;
      for (const Word& word : line) {
        for (const Piece& piece : word) {
          const QFont font = BodyFont(piece.bold, letterSpacing);
          painter.setFont(font);
          painter.drawText(QPointF(x, baseline), piece.text);
          x += QFontMetricsF(font).horizontalAdvance(piece.text);
        }
        x += gap;
      }
      ++lineNumber;
    }
  }
}

void DrawChart(QImage& image) {
  // The frame: lines two pixels wide, outer edges as given.
  FillRect(image, QRect(kFrameLeft, kFrameTop, kFrameRight - kFrameLeft + 1, kFrameWidth), kFrameGrey);
  FillRect(image, QRect(kFrameLeft, kFrameBottom - kFrameWidth + 1, kFrameRight - kFrameLeft + 1, kFrameWidth), kFrameGrey);
  FillRect(image, QRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameBottom - kFrameTop + 1), kFrameGrey);
  FillRect(image, QRect(kFrameRight - kFrameWidth + 1, kFrameTop, kFrameWidth, kFrameBottom - kFrameTop + 1), kFrameGrey);

  // The axes across the inside of the frame, with a tick every arcsecond.
  const int insideLeft = kFrameLeft + kFrameWidth, insideRight = kFrameRight - kFrameWidth;
  const int insideTop = kFrameTop + kFrameWidth, insideBottom = kFrameBottom - kFrameWidth;
  FillRect(image, QRect(QPoint(insideLeft, kCrossY), QPoint(insideRight, kCrossY)), kAxisGrey);
  FillRect(image, QRect(QPoint(kCrossX, insideTop), QPoint(kCrossX, insideBottom)), kAxisGrey);
  // Ticks fall on half pixels every other arcsecond; they go to the column or row before.
  const auto tick = [](int k) { return static_cast<int>(std::floor(k * kPixelsPerArcsecond)); };
  for (int k = -kTicksLeft; k <= kTicksRight; ++k) {
    if (k == 0) continue;
    const int x = kCrossX + tick(k);
    FillRect(image, QRect(QPoint(x, kCrossY - kTickHalfLength), QPoint(x, kCrossY + kTickHalfLength)), kAxisGrey);
  }
  for (int k = -kTicksUp; k <= kTicksDown; ++k) {
    if (k == 0) continue;
    const int y = kCrossY + tick(k);
    FillRect(image, QRect(QPoint(kCrossX - kTickHalfLength, y), QPoint(kCrossX + kTickHalfLength, y)), kAxisGrey);
  }

  const Smoothing smooth = Smoothing::Antialiased;
  const TextMask one = RenderTextWithInkHeight(
      [](double s) { return std::vector<TextRun>{{"1", FontChoice{"Liberation Sans", false, s}}}; }, 7, smooth);
  DrawText(image, one, kCrossX + tick(1) - one.ink.width() / 2, 268, kInk, smooth);
  double captionSize = 0;
  RenderTextWithInkHeight([](double s) { return std::vector<TextRun>{{"B", FontChoice{"Liberation Sans", false, s}}}; },
                          7, smooth, &captionSize);
  const TextMask caption = RenderText({{"BogSek", FontChoice{"Liberation Sans", false, captionSize}}}, smooth);
  DrawText(image, caption, 913, 246, kInk, smooth);

  // The compass: north up, west to the right, as the sky is seen.
  FillRect(image, QRect(QPoint(kCompassX, kNorthTipY), QPoint(kCompassX, kCompassY)), kInk);
  FillRect(image, QRect(QPoint(kCompassX, kCompassY), QPoint(kWestTipX, kCompassY)), kInk);
  for (int d = 1; d <= 3; ++d) {
    FillRect(image, QRect(QPoint(kCompassX - d, kNorthTipY + 2 * d - 1), QPoint(kCompassX + d, kNorthTipY + 2 * d)), kInk);
    FillRect(image, QRect(QPoint(kWestTipX - 2 * d, kCompassY - d), QPoint(kWestTipX - 2 * d + 1, kCompassY + d)), kInk);
  }
  const auto letter = [&](const char* text) {
    return RenderTextWithInkHeight(
        [text](double s) { return std::vector<TextRun>{{text, FontChoice{"Liberation Sans", true, s}}}; }, 7, smooth);
  };
  const TextMask north = letter("N");
  DrawText(image, north, kCompassX - north.ink.width() / 2, 109, kInk, smooth);
  const TextMask west = letter("W");
  DrawText(image, west, 929, 149, kInk, smooth);

  const int w = image.width(), h = image.height();
  ApplyCoverage(image, StrokeCoverage(ModelOrbit(kVorkanB, kCrossX, kCrossY, kPixelsPerArcsecond), w, h), QColor(255, 0, 0));
  ApplyCoverage(image, StrokeCoverage(ModelOrbit(kVorkanA, kCrossX, kCrossY, kPixelsPerArcsecond), w, h), QColor(0, 0, 255));
}

}  // namespace

QImage MakeIntroPage() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);

  const Smoothing smooth = Smoothing::Antialiased;
  // The heading's height gives its size; a slightly narrowed face and its letter spacing
  // give its width.
  const auto heading = [&](double spacing) {
    return RenderTextWithInkHeight(
        [spacing](double s) {
          return std::vector<TextRun>{
              {"Anpassung der Vorkan-Ellipsen", FontChoice{"Liberation Sans", true, s, kHeadingStretch, spacing}}};
        },
        kHeadingHeight, smooth);
  };
  const TextMask headingMask = heading(LetterSpacingForInkWidth(heading, kHeadingWidth));
  const int columnCentre2 = kColumnLeft + kColumnRight;  // twice the centre
  DrawText(image, headingMask, (columnCentre2 - headingMask.ink.width() + 1) / 2, kHeadingTop, kInk, smooth);
  FillRect(image, QRect(QPoint(kColumnLeft, kRuleRow), QPoint(kColumnRight, kRuleRow)), kRuleGrey);

  DrawBody(image);
  DrawChart(image);
  return image;
}

}  // namespace generator
