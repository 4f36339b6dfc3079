// The orbital-plane frame: geometry in extended precision, drawing, and the grey fills.
#include "chart/OrbitalPlane.h"

#include "model/ChartGeometry.h"
#include "model/ExtendedPrecision.h"

namespace chart::inline VORKAN_ARITHMETIC {

namespace {

using model::kPi;
using model::RoundHalfEven;

// The frame's numbers are places in the observed-orbits picture plus its offset (180, 30)
// on the chart: the dot at (490, 340), the sides at x 30 and 760, half height 350.
constexpr int kDotX = model::kObservedOrbitsFocusX, kDotY = model::kObservedOrbitsFocusY;
constexpr int kPictureLeft = model::kObservedOrbitsLeft, kPictureTop = model::kObservedOrbitsTop;
constexpr int kLeftSide = 30 + kPictureLeft;    // 210
constexpr int kRightSide = 760 + kPictureLeft;  // 940
constexpr int kHalfHeight = 350;
constexpr Pixel kNodesBeforeTurning[2] = {{60 + kPictureLeft, kDotY + kPictureTop},
                                          {780 + kPictureLeft, kDotY + kPictureTop}};

Pixel Rounded(TurnedPoint p) {
  return {RoundHalfEven(p.x), RoundHalfEven(p.y)};
}

// The turn with the node angle's cosine and sine taken once for all six points of a frame.
TurnedPoint TurnAboutFocus(double x, double y, model::Extended cosNode, model::Extended sinNode) {
  const double g = static_cast<double>(model::Extended(x) - kDotX - kPictureLeft);
  const double h = static_cast<double>(model::Extended(y) - kDotY - kPictureTop);
  const double turnedX = static_cast<double>(cosNode * g - sinNode * h);
  const double turnedY = static_cast<double>(sinNode * g + cosNode * h);
  return {static_cast<double>(model::Extended(turnedX) + kDotX + kPictureLeft),
          static_cast<double>(model::Extended(turnedY) + kDotY + kPictureTop)};
}

}  // namespace

TurnedPoint RotateAboutFocus(double x, double y, double nodeAngle) {
  return TurnAboutFocus(x, y, model::Cos(nodeAngle), model::Sin(nodeAngle));
}

PlaneFrame ComputePlaneFrame(const model::TOrbitElements& elements) {
  const double i = elements.Inclination;
  PlaneFrame frame;
  // Above 90 degrees the plane is seen from behind: the skew folds back.
  frame.k = i <= kPi / 2 ? RoundHalfEven(model::Extended(i) * 180 / kPi) : RoundHalfEven((kPi - i) * 180 / kPi);

  const model::Extended c = model::Cos(i);
  frame.y1 = RoundHalfEven(kHalfHeight * c + kDotY) + kPictureTop;
  frame.y2 = RoundHalfEven(kDotY - kHalfHeight * c) + kPictureTop;

  const model::Extended cosNode = model::Cos(elements.NodeAngle);
  const model::Extended sinNode = model::Sin(elements.NodeAngle);
  const int k = frame.k;
  const Pixel before[4] = {{kLeftSide - k, frame.y1}, {kLeftSide + k, frame.y2},
                           {kRightSide - k, frame.y2}, {kRightSide + k, frame.y1}};
  for (int n = 0; n < 4; ++n)
    frame.corners[n] = Rounded(TurnAboutFocus(before[n].x, before[n].y, cosNode, sinNode));
  for (int n = 0; n < 2; ++n)
    frame.nodes[n] = Rounded(TurnAboutFocus(kNodesBeforeTurning[n].x, kNodesBeforeTurning[n].y, cosNode, sinNode));
  return frame;
}

int DrawPlaneFrame(ChartBitmap& bitmap, const PlaneFrame& frame, RepeatedFills repeated) {
  bitmap.SetPenColour(kBlack);

  const auto& c = frame.corners;
  bitmap.MoveTo(c[0].x, c[0].y);
  bitmap.LineTo(c[1].x, c[1].y);
  bitmap.LineTo(c[2].x, c[2].y);
  bitmap.LineTo(c[3].x, c[3].y);
  bitmap.LineTo(c[0].x, c[0].y);

  bitmap.MoveTo(frame.nodes[0].x, frame.nodes[0].y);
  bitmap.LineTo(frame.nodes[1].x, frame.nodes[1].y);

  bitmap.SetFillColour(kGrey);
  const std::uint32_t grey = PixelFromColour(kGrey);

  // When the outside is one piece, the first fill paints all of it and the other three
  // would repaint it. A seed that was not grey before the fills and is grey after an
  // earlier one was reached by that fill; fills change no black pixel, so its piece is the
  // same piece, already wholly grey, and filling it again changes nothing.
  std::array<bool, kFillSeeds.size()> greyBefore{};
  for (std::size_t n = 0; n < kFillSeeds.size(); ++n)
    greyBefore[n] = bitmap.PixelAt(kFillSeeds[n].x, kFillSeeds[n].y) == grey;

  int fills = 0;
  for (std::size_t n = 0; n < kFillSeeds.size(); ++n) {
    const Pixel seed = kFillSeeds[n];
    const bool paintedByEarlierFill = n > 0 && !greyBefore[n] && bitmap.PixelAt(seed.x, seed.y) == grey;
    if (repeated == RepeatedFills::Skip && paintedByEarlierFill) continue;
    bitmap.BorderFloodFill(seed.x, seed.y, kBlack);
    ++fills;
  }
  return fills;
}

}  // namespace chart
