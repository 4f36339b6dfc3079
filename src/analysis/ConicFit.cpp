// Least-squares conic through weighted pixels, reduced to centre, axes and direction.
#include "analysis/ConicFit.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "model/ExtendedMath.h"

namespace analysis {

Ellipse FitConic(const std::vector<WeightedPixel>& pixels) {
  // Moved to their weighted mean and scaled to unit spread, the points give normal equations
  // that stay well conditioned for ellipses of any size.
  model::Extended total = 0, meanX = 0, meanY = 0;
  for (const WeightedPixel& p : pixels) {
    total += p.weight;
    meanX += p.weight * p.x;
    meanY += p.weight * p.y;
  }
  if (!(total > 0)) throw std::runtime_error("no stroke pixels to fit a conic to");
  meanX /= total;
  meanY /= total;
  model::Extended spread = 0;
  for (const WeightedPixel& p : pixels)
    spread += p.weight * ((p.x - meanX) * (p.x - meanX) + (p.y - meanY) * (p.y - meanY));
  const model::Extended scale = model::Sqrt(spread / total);
  if (!(scale > 0)) throw std::runtime_error("the stroke pixels do not spread");

  // With C = 1 - A the residual is A (x^2 - y^2) + B xy + D x + E y + F + y^2.
  constexpr int n = 5;
  std::array<std::array<model::Extended, n + 1>, n> system{};
  for (const WeightedPixel& p : pixels) {
    const model::Extended x = (p.x - meanX) / scale, y = (p.y - meanY) / scale;
    const std::array<model::Extended, n> row{x * x - y * y, x * y, x, y, 1};
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) system[r][c] += p.weight * row[r] * row[c];
      system[r][n] -= p.weight * row[r] * y * y;
    }
  }
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (model::Abs(system[r][col]) > model::Abs(system[pivot][col])) pivot = r;
    std::swap(system[col], system[pivot]);
    if (system[col][col] == 0) throw std::runtime_error("the stroke pixels do not determine a conic");
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const model::Extended factor = system[r][col] / system[col][col];
      for (int c = col; c <= n; ++c) system[r][c] -= factor * system[col][c];
    }
  }
  std::array<model::Extended, n> s{};
  for (int r = 0; r < n; ++r) s[r] = system[r][n] / system[r][r];
  const model::Extended A = s[0], B = s[1], C = 1 - s[0], D = s[2], E = s[3], F = s[4];

  const model::Extended det = 4 * A * C - B * B;
  if (!(det > 0)) throw std::runtime_error("the best conic through the stroke is no ellipse");
  const model::Extended cx = (B * E - 2 * C * D) / det, cy = (B * D - 2 * A * E) / det;
  const model::Extended atCentre = F + (D * cx + E * cy) / 2;
  if (!(atCentre < 0)) throw std::runtime_error("the best conic through the stroke is no ellipse");
  const model::Extended mean = (A + C) / 2, half = model::Hypot((A - C) / 2, B / 2);
  const model::Extended small = mean - half, large = mean + half;

  Ellipse e;
  e.centre = {static_cast<double>(meanX + scale * cx), static_cast<double>(meanY + scale * cy)};
  e.semiMajor = static_cast<double>(scale * model::Sqrt(-atCentre / small));
  e.semiMinor = static_cast<double>(scale * model::Sqrt(-atCentre / large));
  // The major axis is the eigenvector of [[A, B/2], [B/2, C]] for the smaller eigenvalue; of
  // its two expressions the longer is the better conditioned.
  const model::Extended v1x = B / 2, v1y = small - A, v2x = small - C, v2y = B / 2;
  const bool first = model::Hypot(v1x, v1y) >= model::Hypot(v2x, v2y);
  model::Extended degrees = (first ? model::Atan2(v1y, v1x) : model::Atan2(v2y, v2x)) * 180 / model::kPi;
  if (half == 0) degrees = 0;  // a circle has no direction
  while (degrees < 0) degrees += 180;
  while (degrees >= 180) degrees -= 180;
  // Just below 180 may round up to it as a double.
  e.directionDegrees = static_cast<double>(degrees);
  if (e.directionDegrees >= 180) e.directionDegrees -= 180;
  return e;
}

}  // namespace analysis
