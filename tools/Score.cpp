// The observed stroke's centre line, the map of its nearest points, and the two-way distances.
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "assets/Pictures.h"
#include "model/ExtendedPrecision.h"
#include "model/Projection.h"

namespace tools {

namespace {

// A pixel with a channel below this is ink that one can see.
constexpr int kVisibleInk = 250;
// A tone pixel whose 5 x 5 neighbourhood holds less than this much other stroke is a speck.
constexpr double kSpeckStrength = 0.5;
// The cross-section of a stroke pixel: this far across on either side, and a tent of this half
// length along the stroke, short enough that the curve's bend does not shift the middle.
constexpr double kCrossSectionHalfWidth = 2.5;
constexpr double kCrossSectionHalfLength = 1.5;
// Neighbouring centre-line points lie at most about a pixel apart along the stroke; a model
// point is measured across the stroke while it lies within this distance along it.
constexpr double kGapAllowance = 1.5;
// Around a stroke pixel whose cross-section the other colour hides, the picture does not show
// where the stroke runs; model points there are left out.
constexpr double kHiddenRadius = 3.0;

// Every model curve lies within a (1 + e) <= 11 arcseconds of the centre of mass, 660 pixels.
constexpr int kReach = 670;

Vector2 InPicture(const model::ApparentOffset& offset, long double ae) {
  return {static_cast<double>(model::kObservedOrbitsFocusX + model::kPixelsPerArcsecond * (offset.u - ae)),
          static_cast<double>(model::kObservedOrbitsFocusY + model::kPixelsPerArcsecond * static_cast<long double>(offset.v))};
}

double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// The ellipse in its own axes, for many distance queries.
struct CanonicalEllipse {
  double centreX, centreY;
  double cosAngle, sinAngle;
  double major, minor;

  explicit CanonicalEllipse(const Ellipse& e)
      : centreX(e.centre.x), centreY(e.centre.y), major(e.semiMajor), minor(e.semiMinor) {
    const long double angle = e.directionDegrees * model::kPi / 180;
    cosAngle = static_cast<double>(std::cos(angle));
    sinAngle = static_cast<double>(std::sin(angle));
  }

  double Distance(double px, double py) const {
    const double dx = px - centreX, dy = py - centreY;
    // By symmetry the first quadrant of the ellipse's own axes suffices.
    const double x = std::fabs(dx * cosAngle + dy * sinAngle);
    const double y = std::fabs(-dx * sinAngle + dy * cosAngle);
    const double a = major, b = minor;
    if (b <= 1e-12 * a) return x <= a ? y : std::hypot(x - a, y);  // a segment, or a point
    if (y == 0) {
      // On the major axis: inside the evolute the nearest points lie off the axis.
      const double inner = (a * a - b * b) / a;
      if (x < inner) {
        const double x0 = a * a * x / (a * a - b * b);
        const double y0 = b * std::sqrt(std::max(0.0, 1 - (x0 / a) * (x0 / a)));
        return std::hypot(x0 - x, y0);
      }
      return std::fabs(x - a);
    }
    if (x == 0) return std::fabs(y - b);
    // The foot point is (a^2 x / (s + a^2 - b^2), b^2 y / s) for the root s of
    // f(s) = (a x / (s + a^2 - b^2))^2 + (b y / s)^2 - 1, which falls and is convex for s > 0
    // (s is Eberly's t + b^2, so that a point near the major axis, where s is tiny, keeps its
    // digits). Each term is at most 1 at the root, so s starts at the larger of the two bounds
    // this gives, left of the root, from where Newton's steps rise to it monotonically.
    const double a2 = a * a, b2 = b * b, d2 = a2 - b2;
    double s = std::max(b * y, a * x - d2);
    for (int step = 0; step < 100; ++step) {
      const double pa = a * x / (s + d2), pb = b * y / s;
      const double f = pa * pa + pb * pb - 1;
      if (f <= 0) break;
      const double slope = -2 * (pa * pa / (s + d2) + pb * pb / s);
      const double ds = -f / slope;
      s += ds;
      if (ds <= 1e-15 * s) break;
    }
    return Length(a2 * x / (s + d2) - x, b2 * y / s - y);
  }
};

// The model's apparent ellipse from the projection itself: its centre and two conjugate
// semi-diameters are the images of the orbit's centre and of (a, 0) and (0, b).
Ellipse ProjectedEllipse(const model::TOrbitElements& elements, const model::Projection& projection) {
  const long double ae = model::FocusDistanceArcseconds(elements);
  const Vector2 centre = InPicture(projection.ProjectOrbitPoint({0, 0}), ae);
  const Vector2 periastron = InPicture(projection.ProjectOrbitPoint({elements.SemiMajorAxis, 0}), ae);
  const Vector2 quarter = InPicture(projection.ProjectOrbitPoint({0, elements.SemiMinorAxis}), ae);
  return EllipseFromConjugates(centre, {periastron.x - centre.x, periastron.y - centre.y},
                               {quarter.x - centre.x, quarter.y - centre.y});
}

}  // namespace

ObservedStroke ExtractStroke(const chart::Picture& picture, ObservedColour colour) {
  const int width = picture.Width, height = picture.Height;
  std::vector<double> strength(static_cast<std::size_t>(width) * height, 0.0);
  std::vector<bool> foreign(static_cast<std::size_t>(width) * height, false);
  ObservedStroke stroke;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = picture.At(x, y);
      const int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
      int k = 255;
      if (colour == ObservedColour::Blue && b == 255 && r == g) k = r;
      if (colour == ObservedColour::Red && r == 255 && g == b) k = g;
      if (k == 255) {
        // Ink of another colour: where it lies across this stroke, the stroke's own pixels
        // are hidden or mixed, and its cross-section cannot be measured. Near-white traces
        // (nothing below 250) are invisible and hide nothing.
        if (std::min({r, g, b}) < kVisibleInk) foreign[static_cast<std::size_t>(y) * width + x] = true;
        continue;
      }
      const double s = (255 - k) / 255.0;
      strength[static_cast<std::size_t>(y) * width + x] = s;
      stroke.pixels.push_back({static_cast<double>(x), static_cast<double>(y), s});
    }

  const auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0 : strength[static_cast<std::size_t>(y) * width + x];
  };
  const auto hidden = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && foreign[static_cast<std::size_t>(y) * width + x];
  };
  for (const WeightedPixel& p : stroke.pixels) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    // The stroke's direction: the long axis of the strength in the 5 x 5 neighbourhood.
    double total = 0, mx = 0, my = 0;
    bool obstructed = false;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        obstructed = obstructed || hidden(x + dx, y + dy);
        const double w = at(x + dx, y + dy);
        total += w;
        mx += w * dx;
        my += w * dy;
      }
    if (obstructed) {
      stroke.hidden.push_back({p.x, p.y});
      continue;
    }
    if (total - p.weight < kSpeckStrength) continue;
    mx /= total;
    my /= total;
    double cxx = 0, cxy = 0, cyy = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const double w = at(x + dx, y + dy);
        cxx += w * (dx - mx) * (dx - mx);
        cxy += w * (dx - mx) * (dy - my);
        cyy += w * (dy - my) * (dy - my);
      }
    const double along = std::atan2(2 * cxy, cxx - cyy) / 2;
    const double tx = std::cos(along), ty = std::sin(along);
    const double nx = -ty, ny = tx;

    // The middle of the cross-section through this pixel: a symmetric anti-aliasing profile
    // has its strength-weighted mean on the line itself.
    double sum = 0, weight = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const double across = dx * nx + dy * ny;
        const double tent = 1 - std::fabs(dx * tx + dy * ty) / kCrossSectionHalfLength;
        if (std::fabs(across) > kCrossSectionHalfWidth || tent <= 0) continue;
        obstructed = obstructed || hidden(x + dx, y + dy);
        const double w = at(x + dx, y + dy);
        sum += w * tent * across;
        weight += w * tent;
      }
    if (obstructed) {
      stroke.hidden.push_back({p.x, p.y});
      continue;
    }
    const double offset = sum / weight;
    stroke.centreLine.push_back({p.x + offset * nx, p.y + offset * ny, nx, ny, p.weight});
  }
  return stroke;
}

std::vector<Vector2> ModelCurve(const model::TOrbitElements& elements, int samples) {
  const model::Projection projection(elements);
  const long double ae = model::FocusDistanceArcseconds(elements);
  std::vector<Vector2> curve;
  curve.reserve(samples);
  for (int k = 0; k < samples; ++k) {
    const double E = static_cast<double>(2 * model::kPi * k / samples);
    curve.push_back(InPicture(projection.ProjectOrbitPoint(model::EllipsePoint(elements, E)), ae));
  }
  return curve;
}

double DistanceToEllipse(const Ellipse& ellipse, Vector2 point) {
  return CanonicalEllipse(ellipse).Distance(point.x, point.y);
}

StrokeScorer::StrokeScorer(ObservedStroke stroke)
    : stroke_(std::move(stroke)),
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
    if (site < 0) return;
    const std::size_t cell = static_cast<std::size_t>(j) * gridWidth_ + i;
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
  const int i = std::clamp(static_cast<int>(std::lround(point.x)) - gridLeft_, 0, gridWidth_ - 1);
  const int j = std::clamp(static_cast<int>(std::lround(point.y)) - gridTop_, 0, gridHeight_ - 1);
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
  auto& table = anomalies_[samples];
  if (table.empty()) {
    table.reserve(samples);
    for (int k = 0; k < samples; ++k) {
      const long double E = static_cast<double>(2 * model::kPi * k / samples);
      table.emplace_back(std::cos(E), std::sin(E));
    }
  }

  const model::Projection projection(elements);
  const long double ae = model::FocusDistanceArcseconds(elements);
  const double a = elements.SemiMajorAxis, b = elements.SemiMinorAxis;
  thread_local std::vector<Vector2> curve;
  curve.resize(samples);
  for (int k = 0; k < samples; ++k)
    curve[k] = InPicture(projection.ProjectOrbitPoint({static_cast<double>(table[k].first * a),
                                                     static_cast<double>(table[k].second * b)}),
                       ae);

  Score score;
  // Model to stroke, each sample standing for half the curve to either neighbour.
  double lengthSum = 0, squareSum = 0, plainSquareSum = 0;
  int counted = 0;
  for (int k = 0; k < samples; ++k) {
    const Vector2 p = curve[k];
    if (hidden_[CellOf(p)]) continue;
    const Vector2 prev = curve[(k + samples - 1) % samples], next = curve[(k + 1) % samples];
    const double length = (Length(next.x - p.x, next.y - p.y) + Length(p.x - prev.x, p.y - prev.y)) / 2;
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
  const CanonicalEllipse ellipse(ProjectedEllipse(elements, projection));
  double weightSum = 0, strokeSquareSum = 0;
  const auto& points = stroke_.centreLine;
  const std::size_t stride = static_cast<std::size_t>(std::max(detail.strokeStride, 1));
  for (std::size_t k = 0; k < points.size(); k += stride) {
    const double d = ellipse.Distance(points[k].x, points[k].y);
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

StrokeScorer MakeScorer(ObservedColour colour) { return StrokeScorer(ExtractStroke(assets::ObservedOrbits(), colour)); }

std::string ScoreLine(ObservedColour colour, const Score& score) {
  char line[160];
  std::snprintf(line, sizeof line, "%s: RMS %.2f px (%.4f\"), max %.2f px (%.4f\")", ColourName(colour), score.rms,
                score.rms / model::kPixelsPerArcsecond, score.max, score.max / model::kPixelsPerArcsecond);
  return line;
}

}  // namespace tools
