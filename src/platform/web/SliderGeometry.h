// The sliders' geometry and requests, as plain arithmetic: arrow buttons, trough, thumb, and the position under a dragged thumb.
#pragma once

namespace platform::web {

// The parts of a horizontal slider, left to right: the arrow button at the left end, the
// trough left of the thumb, the thumb, the trough right of it, the arrow button at the right end.
enum class SliderPart { None, LeftArrow, LeftTrough, Thumb, RightTrough, RightArrow };

// The layout the desktop's sliders have (Qt's Fusion style): arrow buttons as wide as 14
// pixels, a thumb of 26 pixels, at least, between them; thumb places and values convert with
// Qt's rounding, so that a drag reaches the same positions pixel by pixel.
struct SliderGeometry {
  static constexpr int kArrowWidth = 14;
  static constexpr int kMinThumbWidth = 26;

  int width = 0;
  int min = 0;
  int max = 0;
  int pageStep = 10;

  int TroughLeft() const;
  int TroughWidth() const;  // between the arrow buttons
  int ThumbWidth() const;
  // The thumb's left edge for a position; positions outside the range stand at its ends.
  int ThumbLeft(int position) const;
  // The position whose thumb has its left edge at x (rounded as Qt rounds).
  int PositionForThumbLeft(int x) const;
  // The part at x (relative to the slider's left edge) while the slider stands at position.
  SliderPart PartAt(int x, int position) const;
};

// Qt's conversions between a value in min..max and a pixel offset in 0..span.
int SliderPositionFromValue(int min, int max, int value, int span);
int SliderValueFromPosition(int min, int max, int offset, int span);

// The keys a focused slider takes, and what each asks for.
enum class SliderKey { None, Left, Right, Up, Down, PageUp, PageDown, Home, End };

// The position a key asks for, limited to min..max: one step for the arrows (left and up
// towards min), a page for Page Up and Page Down, the ends for Home and End; other keys, none
// (the position stays).
int PositionForKey(SliderKey key, int position, int min, int max, int pageStep);

// The position a press on an arrow button or the trough asks for, limited to min..max.
int PositionForPart(SliderPart part, int position, int min, int max, int pageStep);

}  // namespace platform::web
