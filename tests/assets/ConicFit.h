// Least-squares ellipse through weighted points, for measuring the drawn orbits: an oracle.
#pragma once

// The program's own conic fit is analysis::FitConic (src/analysis/ConicFit.h). This one is
// written apart from it on purpose, with its own angle convention, so that the pictures'
// tests do not check the generator with the code that later reads its pictures; it is no
// second implementation to keep in step, and nothing outside the tests uses it.

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace assets::testing {

struct WeightedPoint {
  double x = 0;
  double y = 0;
  double weight = 1;
};

struct Ellipse {
  double centreX = 0;
  double centreY = 0;
  double semiMajor = 0;
  double semiMinor = 0;
  double directionDegrees = 0;  // of the major axis, from +x towards +y (clockwise on screen), in (-90, 90]
};

// Fits A x² + B xy + C y² + D x + E y + F = 0 with A + C = 1 (a constraint that turning and
// moving the points does not change), minimising the weighted squared residuals; the points
// are moved to their weighted mean and scaled to unit spread first, so the normal equations
// stay well conditioned.
inline Ellipse FitEllipse(const std::vector<WeightedPoint>& points) {
  long double sw = 0, mx = 0, my = 0;
  for (const auto& p : points) {
    sw += p.weight;
    mx += p.weight * p.x;
    my += p.weight * p.y;
  }
  if (sw <= 0) throw std::invalid_argument("no weight to fit");
  mx /= sw;
  my /= sw;
  long double spread = 0;
  for (const auto& p : points) spread += p.weight * ((p.x - mx) * (p.x - mx) + (p.y - my) * (p.y - my));
  const long double scale = std::sqrt(spread / sw);

  // Unknowns A, B, D, E, F; with C = 1 - A the residual is
  // A (x² - y²) + B xy + D x + E y + F + y².
  std::array<std::array<long double, 6>, 5> normal{};
  for (const auto& p : points) {
    const long double x = (p.x - mx) / scale, y = (p.y - my) / scale;
    const std::array<long double, 5> row = {x * x - y * y, x * y, x, y, 1};
    const long double target = -y * y;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) normal[i][j] += p.weight * row[i] * row[j];
      normal[i][5] += p.weight * row[i] * target;
    }
  }
  for (int col = 0; col < 5; ++col) {  // Gaussian elimination with partial pivoting
    int pivot = col;
    for (int r = col + 1; r < 5; ++r)
      if (std::fabs(normal[r][col]) > std::fabs(normal[pivot][col])) pivot = r;
    std::swap(normal[col], normal[pivot]);
    for (int r = 0; r < 5; ++r) {
      if (r == col) continue;
      const long double f = normal[r][col] / normal[col][col];
      for (int c = col; c < 6; ++c) normal[r][c] -= f * normal[col][c];
    }
  }
  const long double A = normal[0][5] / normal[0][0], B = normal[1][5] / normal[1][1],
                    D = normal[2][5] / normal[2][2], E = normal[3][5] / normal[3][3],
                    F = normal[4][5] / normal[4][4];
  const long double C = 1 - A;

  const long double det = 4 * A * C - B * B;
  if (det <= 0) throw std::runtime_error("the fitted conic is not an ellipse");
  const long double cx = (B * E - 2 * C * D) / det;
  const long double cy = (B * D - 2 * A * E) / det;
  const long double atCentre = F + (D * cx + E * cy) / 2;
  const long double mean = (A + C) / 2;
  const long double half = std::sqrt((A - C) * (A - C) / 4 + B * B / 4);
  const long double small = mean - half, large = mean + half;  // eigenvalues
  Ellipse e;
  e.centreX = static_cast<double>(mx + scale * cx);
  e.centreY = static_cast<double>(my + scale * cy);
  e.semiMajor = static_cast<double>(scale * std::sqrt(-atCentre / small));
  e.semiMinor = static_cast<double>(scale * std::sqrt(-atCentre / large));
  // The major axis belongs to the smaller eigenvalue of [[A, B/2], [B/2, C]].
  double angle = static_cast<double>(std::atan2(static_cast<double>(small - A), static_cast<double>(B / 2)));
  if (B == 0) angle = A < C ? 0 : std::numbers::pi / 2;
  double degrees = angle * 180 / std::numbers::pi;
  while (degrees <= -90) degrees += 180;
  while (degrees > 90) degrees -= 180;
  e.directionDegrees = degrees;
  return e;
}

}  // namespace assets::testing
