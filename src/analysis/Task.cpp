// The task generator: integer draws from the task number, kept when the drawn ellipse fits.
#include "analysis/Task.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "analysis/ScaleBar.h"
#include "model/ChartGeometry.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace analysis {

namespace {

constexpr int kDrawsPerTask = 1024;
constexpr int kDrawsPerAttempt = 8;
constexpr int kAttempts = kDrawsPerTask / kDrawsPerAttempt;

struct DrawRange {
  int lo, hi;
};
constexpr DrawRange kEccentricity{100, 850};
constexpr DrawRange kSemiMajorAxis{100, 450};
constexpr DrawRange kPeriastronAngle{0, 3599};
constexpr DrawRange kInclinationDraw{0, 1201};  // two bands of 601 positions each
constexpr int kLowInclination = 150, kHighInclination = 1050, kInclinationBand = 601;
constexpr DrawRange kNodeAngle{-850, 850};

// The stroke keeps this far from the viewport's edges, so that a worksheet shows white around
// the whole curve and the scorer's neighbourhoods of a stroke pixel (3 pixels each way) stay
// inside the picture.
constexpr int kMarginPixels = 10;
// From the centre of mass: the dot reaches 2 pixels, the scorer's cross-section 3 more; at 8
// the stroke neither touches the dot nor has it in a neighbourhood, where it would hide the
// stroke from the scorer.
constexpr int kDotClearancePixels = 8;
// The apparent ellipse's semi-minor axis at least 40 pixels (two thirds of an arcsecond) and
// its semi-major axis at least 80: smaller ellipses leave too few pixels for a pupil to judge
// by eye how the sliders move them. The ratio at least 1 : 4: a narrower ellipse looks like a
// line on the screen, and its direction of motion and periastron can hardly be seen.
constexpr int kLeastSemiMinorPixels = 40;
constexpr int kLeastSemiMajorPixels = 80;
constexpr int kLeastAxisRatioInverse = 4;

std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

std::uint32_t Word(int taskNumber, int draw) {
  return Mix(static_cast<std::uint32_t>(taskNumber) * kDrawsPerTask + static_cast<std::uint32_t>(draw));
}

int Drawn(std::uint32_t word, DrawRange range) {
  return range.lo + static_cast<int>(word % static_cast<std::uint32_t>(range.hi - range.lo + 1));
}

model::SliderPositions Attempt(int taskNumber, int attempt) {
  const int first = attempt * kDrawsPerAttempt;
  const int inclination = Drawn(Word(taskNumber, first + 3), kInclinationDraw);
  return {Drawn(Word(taskNumber, first + 0), kEccentricity), Drawn(Word(taskNumber, first + 1), kSemiMajorAxis),
          Drawn(Word(taskNumber, first + 2), kPeriastronAngle),
          inclination < kInclinationBand ? kLowInclination + inclination
                                         : kHighInclination + (inclination - kInclinationBand),
          Drawn(Word(taskNumber, first + 4), kNodeAngle)};
}

long long SquaredDistance(model::Pixel p, int x, int y) {
  const long long dx = p.x - x, dy = p.y - y;
  return dx * dx + dy * dy;
}

}  // namespace

std::optional<int> ParseTaskNumber(std::string_view text) {
  if (text.size() != 5) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (!IsTaskNumber(number)) return std::nullopt;
  return number;
}

int TaskNumberFromWord(std::uint32_t word) {
  return kFirstTaskNumber + static_cast<int>(word % static_cast<std::uint32_t>(kLastTaskNumber - kFirstTaskNumber + 1));
}

bool TaskFits(const model::SliderPositions& positions) {
  // The pixels the chart draws the model ellipse through: integers, the same on every machine.
  const model::OrbitPixels orbit = model::ComputeOrbitPixels(model::ElementsFromPositions(positions));
  const int left = model::kViewportLeft + kMarginPixels;
  const int right = model::kViewportLeft + model::kViewportWidth - 1 - kMarginPixels;
  const int top = model::kViewportTop + kMarginPixels;
  const int bottom = model::kViewportTop + model::kViewportHeight - 1 - kMarginPixels;
  const ScaleBarBox bar = ScaleBarOnChart();
  long long leastFromCentre = -1, mostFromCentre = 0;
  for (const model::Pixel p : orbit.samples) {
    if (p.x < left || p.x > right || p.y < top || p.y > bottom) return false;
    if (p.x >= bar.left - kMarginPixels && p.x <= bar.right + kMarginPixels && p.y >= bar.top - kMarginPixels &&
        p.y <= bar.bottom + kMarginPixels)
      return false;
    if (SquaredDistance(p, model::kFocusX, model::kFocusY) < kDotClearancePixels * kDotClearancePixels) return false;
    // The projected centre of the orbit is the centre of the drawn ellipse: its nearest and
    // farthest samples give the semi-axes, to a pixel.
    const long long fromCentre = SquaredDistance(p, orbit.centre.x, orbit.centre.y);
    if (leastFromCentre < 0 || fromCentre < leastFromCentre) leastFromCentre = fromCentre;
    mostFromCentre = std::max(mostFromCentre, fromCentre);
  }
  return leastFromCentre >= kLeastSemiMinorPixels * kLeastSemiMinorPixels &&
         mostFromCentre >= kLeastSemiMajorPixels * kLeastSemiMajorPixels &&
         leastFromCentre * kLeastAxisRatioInverse * kLeastAxisRatioInverse >= mostFromCentre;
}

model::SliderPositions TaskPositions(int taskNumber) {
  if (!IsTaskNumber(taskNumber))
    throw std::out_of_range("task number " + std::to_string(taskNumber) + " is outside " +
                            std::to_string(kFirstTaskNumber) + " .. " + std::to_string(kLastTaskNumber));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const model::SliderPositions p = Attempt(taskNumber, attempt);
    if (TaskFits(p)) return p;
  }
  return kFallbackTask;
}

}  // namespace analysis
