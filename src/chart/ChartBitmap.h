// The off-screen bitmap the chart is composed on, with its pen, fill colour and current position.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/Colour.h"
#include "chart/Picture.h"
#include "model/Projection.h"

namespace chart::inline VORKAN_ARITHMETIC {

inline constexpr int kChartWidth = 1040;
inline constexpr int kChartHeight = 1040;

using model::Pixel;

class ChartBitmap {
 public:
  // Every pixel white; pen (0, 0, 0) width 1, fill colour white, current position (0, 0).
  explicit ChartBitmap(int width = kChartWidth, int height = kChartHeight);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // 0xFFRRGGBB words, rows from the top, Width() words a row. Writable as a seam: only
  // tests write pixels directly.
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t* Pixels() { return pixels_.data(); }
  std::uint32_t PixelAt(int x, int y) const { return pixels_[Index(x, y)]; }
  TColor ColourAt(int x, int y) const { return ColourFromPixel(PixelAt(x, y)); }
  bool Contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }

  // Drawing state, kept from one call to the next and never reset. The getters, and ColourAt,
  // are seams: only tests read the state back.
  void SetPenColour(TColor colour) { penColour_ = colour; }
  TColor PenColour() const { return penColour_; }
  void SetPenWidth(int pixels) { penWidth_ = pixels; }
  int PenWidth() const { return penWidth_; }
  void SetFillColour(TColor colour) { fillColour_ = colour; }
  TColor FillColour() const { return fillColour_; }
  Pixel PenPosition() const { return position_; }

  // (x, y) becomes the current position; nothing is drawn.
  void MoveTo(int x, int y) { position_ = {x, y}; }

  // The 8-connected digital line from the current position to (x, y) in the pen colour,
  // start pixel drawn, end pixel not; pixels outside the bitmap are skipped. Then (x, y)
  // becomes the current position.
  void LineTo(int x, int y);

  // One pixel; outside the bitmap nothing happens.
  void SetPixel(int x, int y, TColor colour);

  // Copies the picture 1:1 and opaque with its top-left pixel at (x, y), clipped.
  // Neither the pen nor the current position changes.
  void DrawPicture(int x, int y, const Picture& picture);

  // Paints, in the fill colour, the seed and every pixel 4-connected to it that does not
  // have exactly the border colour. Nothing happens when the seed has the border colour
  // or lies outside the bitmap.
  void BorderFloodFill(int x, int y, TColor border);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;

  TColor penColour_ = kBlack;
  int penWidth_ = 1;
  TColor fillColour_ = kWhite;
  Pixel position_{0, 0};

  // Paints the pen's square of PenWidth() x PenWidth() pixels at a line pixel, clipped;
  // LineTo uses it for pens wider than one pixel.
  void StampPenSquare(int x, int y, std::uint32_t pixel);

  // A painted run of row y.
  struct Span {
    int y, left, right;
  };
  // Columns left..right of row y still to be examined, reached from row y - dy.
  struct ScanSpan {
    int y, left, right, dy;
  };
  // Reused by every flood fill, so a fill allocates nothing once they have grown.
  std::vector<ScanSpan> fillStack_;
  std::vector<Span> paintedSpans_;
  // One bit a pixel, allocated with the bitmap: set for the pixels the running fill has
  // painted and cleared again before it returns. Pixels of the fill colour are passed
  // through, so their colour cannot tell whether this fill has been there.
  int visitedWordsPerRow_ = 0;
  std::vector<std::uint64_t> visited_;
};

}  // namespace chart
