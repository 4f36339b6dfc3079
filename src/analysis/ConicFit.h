// The ellipse that best fits weighted pixels: a least-squares conic, for a first look at a stroke.
#pragma once

#include <vector>

#include "analysis/Ellipse.h"

namespace analysis {

struct WeightedPixel {
  double x = 0;
  double y = 0;
  double weight = 0;
};

// Minimises the weighted squared residuals of A x^2 + B xy + C y^2 + D x + E y + F with
// A + C = 1 (a normalisation that neither turning nor moving the points changes).
// Throws std::runtime_error when the points carry no weight or the best conic is no ellipse.
Ellipse FitConic(const std::vector<WeightedPixel>& pixels);

}  // namespace analysis
