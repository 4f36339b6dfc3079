// The desktop sliders' arithmetic, as Qt's Fusion style lays them out: what a drag of the thumb reaches.
// Qt's QStyle::sliderPositionFromValue and sliderValueFromPosition, with integer rounding.
export const kArrowWidth = 14;
export const kThumbWidth = 26;

export function valueFromOffset(min, max, offset, span) {
  if (span <= 0 || offset <= 0) return min;
  if (offset >= span) return max;
  const range = max - min;
  if (span > range) return Math.floor((2 * offset * range + span) / (2 * span)) + min;
  const div = Math.floor(range / span), mod = range % span;
  return offset * div + Math.floor((2 * offset * mod + span) / (2 * span)) + min;
}

export function offsetFromValue(min, max, value, span) {
  const range = max - min, p = value - min;
  if (range > span) return Math.floor((2 * p * span + range) / (2 * range));
  const div = Math.floor(span / range), mod = span % range;
  return p * div + Math.floor((2 * p * mod + range) / (2 * range));
}

// The thumb's span of travel on a slider of this width (its thumb at the least width).
export function thumbSpan(width) {
  return width - 2 * kArrowWidth - kThumbWidth;
}
