// Least-squares conic through weighted pixels, reduced to centre, axes and direction.
#include "analysis/ConicFit.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "model/ExtendedPrecision.h"

namespace analysis {

Ellipse FitConic(const std::vector<WeightedPixel>& pixels) {
  // Moved to their weighted mean and scaled to unit spread, the points give normal equations
  // that stay well conditioned for ellipses of any size.
  long double total = 0, meanX = 0, meanY = 0;
  for (const WeightedPixel& p : pixels) {
    total += p.weight;
    meanX += p.weight * p.x;
    meanY += p.weight * p.y;
  }
  if (!(total > 0)) throw std::runtime_error("no stroke pixels to fit a conic to");
  meanX /= total;
  meanY /= total;
  long double spread = 0;
  for (const WeightedPixel& p : pixels)
    spread += p.weight * ((p.x - meanX) * (p.x - meanX) + (p.y - meanY) * (p.y - meanY));
  const long double scale = std::sqrt(spread / total);
  if (!(scale > 0)) throw std::runtime_error("the stroke pixels do not spread");

  // With C = 1 - A the residual is A (x^2 - y^2) + B xy + D x + E y + F + y^2.
  constexpr int n = 5;
  std::array<std::array<long double, n + 1>, n> system{};
  for (const WeightedPixel& p : pixels) {
    const long double x = (p.x - meanX) / scale, y = (p.y - meanY) / scale;
    const std::array<long double, n> row{x * x - y * y, x * y, x, y, 1};
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) system[r][c] += p.weight * row[r] * row[c];
      system[r][n] -= p.weight * row[r] * y * y;
    }
  }
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(system[r][col]) > std::fabs(system[pivot][col])) pivot = r;
    std::swap(system[col], system[pivot]);
    if (system[col][col] == 0) throw std::runtime_error("the stroke pixels do not determine a conic");
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const long double factor = system[r][col] / system[col][col];
      for (int c = col; c <= n; ++c) system[r][c] -= factor * system[col][c];
    }
  }
  std::array<long double, n> s{};
  for (int r = 0; r < n; ++r) s[r] = system[r][n] / system[r][r];
  const long double A = s[0], B = s[1], C = 1 - s[0], D = s[2], E = s[3], F = s[4];

  const long double det = 4 * A * C - B * B;
  if (!(det > 0)) throw std::runtime_error("the best conic through the stroke is no ellipse");
  const long double cx = (B * E - 2 * C * D) / det, cy = (B * D - 2 * A * E) / det;
  const long double atCentre = F + (D * cx + E * cy) / 2;
  if (!(atCentre < 0)) throw std::runtime_error("the best conic through the stroke is no ellipse");
  const long double mean = (A + C) / 2, half = std::hypot((A - C) / 2, B / 2);
  const long double small = mean - half, large = mean + half;

  Ellipse e;
  e.centre = {static_cast<double>(meanX + scale * cx), static_cast<double>(meanY + scale * cy)};
  e.semiMajor = static_cast<double>(scale * std::sqrt(-atCentre / small));
  e.semiMinor = static_cast<double>(scale * std::sqrt(-atCentre / large));
  // The major axis is the eigenvector of [[A, B/2], [B/2, C]] for the smaller eigenvalue; of
  // its two expressions the longer is the better conditioned.
  const long double v1x = B / 2, v1y = small - A, v2x = small - C, v2y = B / 2;
  const bool first = std::hypot(v1x, v1y) >= std::hypot(v2x, v2y);
  long double degrees = (first ? std::atan2(v1y, v1x) : std::atan2(v2y, v2x)) * 180 / model::kPi;
  if (half == 0) degrees = 0;  // a circle has no direction
  while (degrees < 0) degrees += 180;
  while (degrees >= 180) degrees -= 180;
  // Just below 180 may round up to it as a double.
  e.directionDegrees = static_cast<double>(degrees);
  if (e.directionDegrees >= 180) e.directionDegrees -= 180;
  return e;
}

}  // namespace analysis
