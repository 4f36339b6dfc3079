// The map of the observed stroke's nearest centre-line points, and the two-way distances.
#include "analysis/StrokeScorer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/ModelCurve.h"
#include "model/ExtendedPrecision.h"
#include "model/Projection.h"

namespace analysis {

namespace {

// Neighbouring centre-line points lie at most about a pixel apart along the stroke; a model
// point is measured across the stroke while it lies within this distance along it.
constexpr double kGapAllowance = 1.5;
// Around a stroke pixel whose cross-section the other colour hides, the picture does not show
// where the stroke runs; model points there are left out.
constexpr double kHiddenRadius = 3.0;

// Every model curve lies within a (1 + e) <= 11 arcseconds of the centre of mass, 660 pixels.
constexpr int kReach = 670;

double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// std::lround for the coordinates met here, without its library call: the nearest integer,
// halves away from zero. The subtraction of the whole part is exact; the clamp keeps any
// point far off the grid (all of them clamp to its edge anyway) within int.
int RoundHalfAwayFromZero(double value) {
  value = std::clamp(value, -1e9, 1e9);
  const long whole = static_cast<long>(value);
  const double fraction = value - static_cast<double>(whole);
  return static_cast<int>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}

}  // namespace

StrokeScorer::StrokeScorer(ObservedStroke stroke, ModelPlacement placement)
    : stroke_(std::move(stroke)),
      placement_(placement),
      gridLeft_(model::kObservedOrbitsFocusX - kReach),
      gridTop_(model::kObservedOrbitsFocusY - kReach),
      gridWidth_(2 * kReach + 1),
      gridHeight_(2 * kReach + 1) {
  // Nearest centre-line point per pixel by dead reckoning: exact distances near the points,
  // then one pass down and one up, each pixel taking over a neighbour's point when that is
  // nearer to it than its own.
  const std::size_t cells = static_cast<std::size_t>(gridWidth_) * gridHeight_;
  nearest_.assign(cells, -1);
  std::vector<float> distance(cells, std::numeric_limits<float>::infinity());
  const auto& points = stroke_.centreLine;
  const auto distanceTo = [&](int i, int j, int site) {
    return static_cast<float>(Length(gridLeft_ + i - points[site].x, gridTop_ + j - points[site].y));
  };
  const auto offer = [&](int i, int j, int site) {
    const std::size_t cell = static_cast<std::size_t>(j) * gridWidth_ + i;
    // A neighbour mostly offers the point the pixel has already: its distance is no smaller,
    // and the square root is spared.
    if (site < 0 || site == nearest_[cell]) return;
    const float d = distanceTo(i, j, site);
    if (d < distance[cell]) {
      distance[cell] = d;
      nearest_[cell] = site;
    }
  };
  hidden_.assign(cells, false);
  for (const Vector2& h : stroke_.hidden) {
    const int ci = static_cast<int>(std::lround(h.x)) - gridLeft_;
    const int cj = static_cast<int>(std::lround(h.y)) - gridTop_;
    const int r = static_cast<int>(kHiddenRadius);
    for (int j = std::max(0, cj - r); j <= std::min(gridHeight_ - 1, cj + r); ++j)
      for (int i = std::max(0, ci - r); i <= std::min(gridWidth_ - 1, ci + r); ++i)
        if ((i - ci) * (i - ci) + (j - cj) * (j - cj) <= kHiddenRadius * kHiddenRadius)
          hidden_[static_cast<std::size_t>(j) * gridWidth_ + i] = true;
  }
  for (int site = 0; site < static_cast<int>(points.size()); ++site) {
    const int ci = static_cast<int>(std::lround(points[site].x)) - gridLeft_;
    const int cj = static_cast<int>(std::lround(points[site].y)) - gridTop_;
    for (int j = std::max(0, cj - 2); j <= std::min(gridHeight_ - 1, cj + 2); ++j)
      for (int i = std::max(0, ci - 2); i <= std::min(gridWidth_ - 1, ci + 2); ++i) offer(i, j, site);
  }
  const auto siteAt = [&](int i, int j) {
    return i < 0 || j < 0 || i >= gridWidth_ || j >= gridHeight_ ? -1
                                                                  : nearest_[static_cast<std::size_t>(j) * gridWidth_ + i];
  };
  for (int j = 0; j < gridHeight_; ++j)
    for (int i = 0; i < gridWidth_; ++i) {
      offer(i, j, siteAt(i - 1, j - 1));
      offer(i, j, siteAt(i, j - 1));
      offer(i, j, siteAt(i + 1, j - 1));
      offer(i, j, siteAt(i - 1, j));
    }
  for (int j = gridHeight_ - 1; j >= 0; --j)
    for (int i = gridWidth_ - 1; i >= 0; --i) {
      offer(i, j, siteAt(i + 1, j));
      offer(i, j, siteAt(i - 1, j + 1));
      offer(i, j, siteAt(i, j + 1));
      offer(i, j, siteAt(i + 1, j + 1));
    }
}

std::size_t StrokeScorer::CellOf(Vector2 point) const {
  const int i = std::clamp(RoundHalfAwayFromZero(point.x) - gridLeft_, 0, gridWidth_ - 1);
  const int j = std::clamp(RoundHalfAwayFromZero(point.y) - gridTop_, 0, gridHeight_ - 1);
  return static_cast<std::size_t>(j) * gridWidth_ + i;
}

double StrokeScorer::DistanceToStroke(Vector2 point) const {
  const int site = nearest_[CellOf(point)];
  if (site < 0) return std::numeric_limits<double>::infinity();
  const StrokePoint& s = stroke_.centreLine[site];
  const double dx = point.x - s.x, dy = point.y - s.y;
  const double across = dx * s.normalX + dy * s.normalY;
  const double along = std::max(0.0, std::fabs(dx * s.normalY - dy * s.normalX) - kGapAllowance);
  return std::sqrt(across * across + along * along);
}

Score StrokeScorer::Evaluate(const model::TOrbitElements& elements, ScoreDetail detail) const {
  const int samples = std::max(detail.modelSamples, 8);
  const SkyFrame frame =
      placement_ == ModelPlacement::ChartDrawn ? ChartDrawnFrame(elements) : kObservedOrbitsFrame;
  thread_local std::vector<Vector2> curve;
  SampleModelCurve(elements, samples, curve, frame);

  Score score;
  // Model to stroke, each sample standing for half the curve to either neighbour; segment k
  // runs from sample k to the next.
  thread_local std::vector<double> segment;
  segment.resize(static_cast<std::size_t>(samples));
  for (int k = 0; k < samples; ++k) {
    const Vector2 p = curve[k], next = curve[(k + 1) % samples];
    segment[k] = Length(next.x - p.x, next.y - p.y);
  }
  double lengthSum = 0, squareSum = 0, plainSquareSum = 0;
  int counted = 0;
  for (int k = 0; k < samples; ++k) {
    const Vector2 p = curve[k];
    if (hidden_[CellOf(p)]) continue;
    const double length = (segment[k] + segment[(k + samples - 1) % samples]) / 2;
    const double d = DistanceToStroke(p);
    ++counted;
    lengthSum += length;
    squareSum += length * d * d;
    plainSquareSum += d * d;
    score.modelToStroke.max = std::max(score.modelToStroke.max, d);
  }
  // A model shrunk to a point has no length to weigh by.
  if (lengthSum > 0) score.modelToStroke.rms = std::sqrt(squareSum / lengthSum);
  else if (counted > 0) score.modelToStroke.rms = std::sqrt(plainSquareSum / counted);

  // Stroke to model.
  const EllipseDistance ellipse(ProjectedEllipse(elements, model::Projection(elements), frame));
  double weightSum = 0, strokeSquareSum = 0;
  const auto& points = stroke_.centreLine;
  const std::size_t stride = static_cast<std::size_t>(std::max(detail.strokeStride, 1));
  thread_local std::vector<Vector2> measured;
  thread_local std::vector<double> distances;
  measured.clear();
  for (std::size_t k = 0; k < points.size(); k += stride) measured.push_back({points[k].x, points[k].y});
  distances.resize(measured.size());
  ellipse.Distances(measured, distances);
  for (std::size_t n = 0, k = 0; k < points.size(); k += stride, ++n) {
    const double d = distances[n];
    weightSum += points[k].weight;
    strokeSquareSum += points[k].weight * d * d;
    score.strokeToModel.max = std::max(score.strokeToModel.max, d);
  }
  score.strokeToModel.rms = weightSum > 0 ? std::sqrt(strokeSquareSum / weightSum) : 0;

  score.rms = std::sqrt((score.modelToStroke.rms * score.modelToStroke.rms +
                         score.strokeToModel.rms * score.strokeToModel.rms) / 2);
  score.max = std::max(score.modelToStroke.max, score.strokeToModel.max);
  return score;
}

StrokeScorer MakeScorer(const chart::Picture& observedOrbits, ObservedColour colour) {
  return StrokeScorer(ExtractStroke(observedOrbits, colour));
}

}  // namespace analysis
