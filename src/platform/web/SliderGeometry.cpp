// The sliders' geometry and requests, as plain arithmetic: arrow buttons, trough, thumb, and the position under a dragged thumb.
#include "platform/web/SliderGeometry.h"

#include <algorithm>
#include <cstdint>

namespace platform::web {

// As QStyle::sliderPositionFromValue, not turned upside down.
int SliderPositionFromValue(int min, int max, int value, int span) {
  // Returns 0 when the span is empty, the value lies below min or the range is empty or inverted;
  // a value above max returns the full span. The arithmetic is done in 64 bits, so 2 * p * span
  // cannot overflow.
  if (span <= 0 || value < min || max <= min) return 0;
  if (value > max) return span;
  const auto range = static_cast<std::int64_t>(max) - min;
  const auto p = static_cast<std::int64_t>(value) - min;
  // When the range is wider than the span, this rounds p * span / range to the nearest pixel. For
  // example, min 0, max 1000, value 333 and span 100 give (66600 + 1000) / 2000 = 33.
  if (range > span) return static_cast<int>((2 * p * span + range) / (2 * range));
  // Otherwise each value gets div whole pixels, and only the remainder's share is rounded. For
  // example, min 0, max 100, value 50 and span 174 give div 1 and mod 74, so 50 + (7400 + 100) /
  // 200 = 87.
  const std::int64_t div = span / range;
  const std::int64_t mod = span % range;
  return static_cast<int>(p * div + (2 * p * mod + range) / (2 * range));
}

// As QStyle::sliderValueFromPosition, not turned upside down.
int SliderValueFromPosition(int min, int max, int offset, int span) {
  // Offsets at or before the trough's start give min, and offsets at or past the span give max.
  // This means a drag past either end stops there.
  if (span <= 0 || offset <= 0) return min;
  if (offset >= span) return max;
  const auto range = static_cast<std::int64_t>(max) - min;
  // A span wider than the range rounds offset * range / span to the nearest value. For example,
  // offset 87, range 100 and span 174 give (17400 + 174) / 348 = 50, so the round trip from 50
  // comes back to 50.
  if (span > range) return static_cast<int>((2 * offset * range + span) / (2 * span)) + min;
  const std::int64_t div = range / span;
  const std::int64_t mod = range % span;
  return static_cast<int>(offset * div + (2 * offset * mod + span) / (2 * span)) + min;
}

// Each arrow button takes 14 pixels, unless the slider is narrower than 28. In that case the two
// arrows share its width, and the trough has none left.
int SliderGeometry::TroughLeft() const { return std::min(kArrowWidth, width / 2); }

int SliderGeometry::TroughWidth() const { return std::max(0, width - 2 * TroughLeft()); }

// A thumb in proportion to a page of the range, as Qt sizes it, but never below the minimum.
int SliderGeometry::ThumbWidth() const {
  const int trough = TroughWidth();
  const std::int64_t range = static_cast<std::int64_t>(max) - min;
  // The thumb's share of the trough is a page in the range plus a page. For example, trough 200,
  // range 100 and pageStep 10 give 2000 / 110 = 18, which is raised to 26. The thumb is then cut
  // to the trough, so it never sticks out of it.
  const int proportional = static_cast<int>(static_cast<std::int64_t>(pageStep) * trough / (range + pageStep));
  return std::min(trough, std::max(kMinThumbWidth, proportional));
}

int SliderGeometry::ThumbLeft(int position) const {
  const int clamped = std::clamp(position, min, max);
  // The thumb's left edge travels over the trough less the thumb's width. With width 228, range
  // 0..100 and a 26-pixel thumb, the span is 174, and position 50 puts the edge at 14 + 87 = 101.
  return TroughLeft() + SliderPositionFromValue(min, max, clamped, TroughWidth() - ThumbWidth());
}

int SliderGeometry::PositionForThumbLeft(int x) const {
  // This is the inverse of ThumbLeft: x is taken relative to the trough, and any edge before the
  // trough's start gives min.
  return SliderValueFromPosition(min, max, x - TroughLeft(), TroughWidth() - ThumbWidth());
}

SliderPart SliderGeometry::PartAt(int x, int position) const {
  // The tests run from left to right. The arrows are decided first, and the thumb then splits the
  // trough into its two sides.
  if (x < 0 || x >= width) return SliderPart::None;
  if (x < TroughLeft()) return SliderPart::LeftArrow;
  if (x >= TroughLeft() + TroughWidth()) return SliderPart::RightArrow;
  const int thumb = ThumbLeft(position);
  if (x < thumb) return SliderPart::LeftTrough;
  if (x < thumb + ThumbWidth()) return SliderPart::Thumb;
  return SliderPart::RightTrough;
}

int PositionForKey(SliderKey key, int position, int min, int max, int pageStep) {
  int wanted = position;
  switch (key) {
    case SliderKey::Left:
    case SliderKey::Up: wanted = position - 1; break;
    case SliderKey::Right:
    case SliderKey::Down: wanted = position + 1; break;
    case SliderKey::PageUp: wanted = position - pageStep; break;
    case SliderKey::PageDown: wanted = position + pageStep; break;
    case SliderKey::Home: wanted = min; break;
    case SliderKey::End: wanted = max; break;
    case SliderKey::None: break;
  }
  // Every request is clamped, so Left or Up at min leaves the position as it is.
  return std::clamp(wanted, min, max);
}

int PositionForPart(SliderPart part, int position, int min, int max, int pageStep) {
  int wanted = position;
  switch (part) {
    case SliderPart::LeftArrow: wanted = position - 1; break;
    case SliderPart::RightArrow: wanted = position + 1; break;
    case SliderPart::LeftTrough: wanted = position - pageStep; break;
    case SliderPart::RightTrough: wanted = position + pageStep; break;
    case SliderPart::Thumb:
    case SliderPart::None: break;
  }
  // The thumb and None ask for no movement and return the position clamped.
  return std::clamp(wanted, min, max);
}

}  // namespace platform::web
