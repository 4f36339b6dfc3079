// Search for the best whole slider positions: starting points, a simplex descent between whole
// positions, a descent over whole neighbours, and the equivalents of the result.
#include "analysis/Fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "analysis/ConicFit.h"
#include "analysis/DerivedGeometry.h"
#include "analysis/Twin.h"
#include "model/ExtendedMath.h"

namespace analysis {

namespace {

using Continuous = std::array<double, model::kSliderCount>;
using Whole = std::array<int, model::kSliderCount>;

enum Slider { kE = 0, kA = 1, kW = 2, kI = 3, kN = 4 };

constexpr int kFullTurn = 3600;  // tenths of a degree
constexpr int kHalfTurn = 1800;

constexpr model::SliderRange kERange = model::kSliderRanges[kE];
constexpr model::SliderRange kARange = model::kSliderRanges[kA];
constexpr model::SliderRange kNRange = model::kSliderRanges[kN];

// The descents look less densely than the final score: they only have to find the valley,
// and the last steps are taken with the full score.
constexpr ScoreDetail kSearchDetail{512, 2};
constexpr int kSimplexEvaluations = 500;
constexpr int kSimplexRestarts = 4;
constexpr std::size_t kGridStarts = 4;
constexpr std::size_t kPolishedStarts = 2;
constexpr int kNeighbourCount = 243;  // every slider -1, 0 or +1; code 121 is the centre
constexpr int kNeighbourMoves = 60;

// Folds positions onto the sliders' ranges without changing the curve they draw: a negative
// eccentricity is the same orbit with the periastron half a turn on, inclinations fold about
// 0 and 180 degrees, and a node angle beyond 90 degrees trades half a turn with the periastron.
// For the continuous search and for whole slider positions alike.
template <typename T>
std::array<T, model::kSliderCount> Normalised(std::array<T, model::kSliderCount> p) {
  const auto wrap = [](T value, T period) {
    if constexpr (std::is_floating_point_v<T>) value = std::fmod(value, period);
    else value %= period;
    return value < 0 ? value + period : value;
  };
  if (p[kE] < 0) {
    p[kE] = -p[kE];
    p[kW] += kHalfTurn;
  }
  p[kE] = std::min(p[kE], T{kERange.Max});
  p[kA] = std::clamp(p[kA], T{kARange.Min}, T{kARange.Max});
  p[kI] = wrap(p[kI], kFullTurn);
  if (p[kI] > kHalfTurn) p[kI] = kFullTurn - p[kI];
  while (p[kN] > kNRange.Max) {
    p[kN] -= kHalfTurn;
    p[kW] += kHalfTurn;
  }
  while (p[kN] < kNRange.Min) {
    p[kN] += kHalfTurn;
    p[kW] -= kHalfTurn;
  }
  p[kW] = wrap(p[kW], kFullTurn);
  return p;
}

Continuous NormalisedContinuous(const Continuous& p) {
  return Normalised(p);
}

Continuous PositionsOf(const model::TOrbitElements& orbit) {
  const model::Extended toTenths = 1800 / model::kPi;
  return NormalisedContinuous({static_cast<double>(orbit.Eccentricity * model::Extended(1000)),
                               static_cast<double>(orbit.SemiMajorAxis * model::Extended(100)),
                               static_cast<double>(kHalfTurn - orbit.PeriastronAngle * toTenths),
                               static_cast<double>(orbit.Inclination * toTenths),
                               static_cast<double>(orbit.NodeAngle * toTenths)});
}

Continuous ContinuousOf(const model::SliderPositions& p) {
  const Whole w = model::AsArray(p);
  return {double(w[0]), double(w[1]), double(w[2]), double(w[3]), double(w[4])};
}

Whole Neighbour(const Whole& centre, int code, int step = 1) {
  Whole w = centre;
  for (std::size_t k = 0; k < w.size(); ++k, code /= 3) w[k] += step * (code % 3 - 1);
  return w;
}

// Counts every score and keeps the scores of whole positions, which the descents and the
// equivalents ask for more than once.
class Objective {
 public:
  explicit Objective(const StrokeScorer& scorer) : scorer_(scorer) {}

  // Beyond the ends of the eccentricity and semi-major axis sliders the score is that of the
  // end, plus a slope that leads the simplex back instead of leaving it on a flat.
  double Continuous(const analysis::Continuous& p, ScoreDetail detail) {
    ++evaluations_;
    const double beyond = std::max(0.0, p[kE] - kERange.Max) + std::max(0.0, kARange.Min - p[kA]) +
                          std::max(0.0, p[kA] - kARange.Max);
    return scorer_.Evaluate(ElementsFromFractionalPositions(NormalisedContinuous(p)), detail).rms + 0.1 * beyond;
  }

  const Score& Whole(const model::SliderPositions& p, bool full) {
    auto& cache = full ? full_ : search_;
    const analysis::Whole key = model::AsArray(p);
    auto found = cache.find(key);
    if (found == cache.end()) {
      ++evaluations_;
      found = cache.emplace(key, scorer_.Evaluate(model::ElementsFromPositions(p), full ? kFullDetail : kSearchDetail))
                  .first;
    }
    return found->second;
  }

  const Score& Full(const model::SliderPositions& p) { return Whole(p, true); }

  int Evaluations() const { return evaluations_; }

 private:
  const StrokeScorer& scorer_;
  std::map<analysis::Whole, Score> full_, search_;
  int evaluations_ = 0;
};

struct Candidate {
  analysis::Continuous positions;
  double value;
};

bool ByValue(const Candidate& x, const Candidate& y) { return x.value < y.value; }

// Nelder and Mead's simplex, with the usual reflection, expansion, contraction and shrink,
// until it is a fifth of a slider step small or the budget is spent.
Candidate Simplex(Objective& objective, const analysis::Continuous& start, const analysis::Continuous& steps, int budget) {
  constexpr int n = model::kSliderCount;
  std::array<Candidate, n + 1> simplex;
  simplex[0] = {start, objective.Continuous(start, kSearchDetail)};
  for (int k = 0; k < n; ++k) {
    analysis::Continuous p = start;
    p[k] += steps[k];
    simplex[k + 1] = {p, objective.Continuous(p, kSearchDetail)};
  }
  const auto toward = [](const analysis::Continuous& from, const analysis::Continuous& to, double t) {
    analysis::Continuous p;
    for (int k = 0; k < n; ++k) p[k] = from[k] + t * (to[k] - from[k]);
    return p;
  };
  int used = n + 1;
  while (used < budget) {
    std::stable_sort(simplex.begin(), simplex.end(), ByValue);
    double size = 0;
    for (int v = 1; v <= n; ++v)
      for (int k = 0; k < n; ++k) size = std::max(size, std::fabs(simplex[v].positions[k] - simplex[0].positions[k]));
    if (size < 0.2) break;

    analysis::Continuous centroid{};
    for (int v = 0; v < n; ++v)
      for (int k = 0; k < n; ++k) centroid[k] += simplex[v].positions[k] / n;
    const Candidate worst = simplex[n];
    const analysis::Continuous reflected = toward(centroid, worst.positions, -1);
    const double reflectedValue = objective.Continuous(reflected, kSearchDetail);
    ++used;
    if (reflectedValue < simplex[0].value) {
      const analysis::Continuous expanded = toward(centroid, worst.positions, -2);
      const double expandedValue = objective.Continuous(expanded, kSearchDetail);
      ++used;
      simplex[n] = expandedValue < reflectedValue ? Candidate{expanded, expandedValue}
                                                  : Candidate{reflected, reflectedValue};
    } else if (reflectedValue < simplex[n - 1].value) {
      simplex[n] = {reflected, reflectedValue};
    } else {
      const bool outside = reflectedValue < worst.value;
      const analysis::Continuous contracted =
          outside ? toward(centroid, reflected, 0.5) : toward(centroid, worst.positions, 0.5);
      const double contractedValue = objective.Continuous(contracted, kSearchDetail);
      ++used;
      if (contractedValue < std::min(reflectedValue, worst.value)) {
        simplex[n] = {contracted, contractedValue};
      } else {
        for (int v = 1; v <= n; ++v) {
          simplex[v].positions = toward(simplex[0].positions, simplex[v].positions, 0.5);
          simplex[v].value = objective.Continuous(simplex[v].positions, kSearchDetail);
        }
        used += n;
      }
    }
  }
  std::stable_sort(simplex.begin(), simplex.end(), ByValue);
  return {NormalisedContinuous(simplex[0].positions), simplex[0].value};
}

// A simplex that has collapsed in a long valley stops short; started afresh, smaller, from
// where it stopped, it goes on while that still gains.
Candidate SimplexWithRestarts(Objective& objective, const analysis::Continuous& start, analysis::Continuous steps) {
  Candidate best = Simplex(objective, start, steps, kSimplexEvaluations);
  for (int restart = 0; restart < kSimplexRestarts; ++restart) {
    for (double& s : steps) s = std::max(s / 2, 2.0);
    const Candidate next = Simplex(objective, best.positions, steps, kSimplexEvaluations);
    const double gain = best.value - next.value;
    if (next.value < best.value) best = next;
    if (gain < 1e-3) break;
  }
  return best;
}

model::SliderPositions Rounded(const analysis::Continuous& p) {
  Whole w;
  for (std::size_t k = 0; k < w.size(); ++k) w[k] = static_cast<int>(std::lround(p[k]));
  return NormalisedPositions(w);
}

// Moves to the best of the 242 whole neighbours while one scores better, and then on in the
// same direction, by doubling steps, while that keeps gaining; a bounded number of times, so
// that a start far from any valley cannot hold the search up.
model::SliderPositions NeighbourDescent(Objective& objective, model::SliderPositions current, bool full) {
  for (int move = 0; move < kNeighbourMoves; ++move) {
    double bestValue = objective.Whole(current, full).rms;
    int bestCode = -1;
    const Whole centre = model::AsArray(current);
    for (int code = 0; code < kNeighbourCount; ++code) {
      const model::SliderPositions p = NormalisedPositions(Neighbour(centre, code));
      if (p == current) continue;
      const double value = objective.Whole(p, full).rms;
      if (value < bestValue - 1e-12) {
        bestValue = value;
        bestCode = code;
      }
    }
    if (bestCode < 0) return current;
    current = NormalisedPositions(Neighbour(centre, bestCode));
    for (int step = 2;; step *= 2) {
      const model::SliderPositions further = NormalisedPositions(Neighbour(model::AsArray(current), bestCode, step));
      const double value = objective.Whole(further, full).rms;
      if (!(value < bestValue - 1e-12)) break;
      bestValue = value;
      current = further;
    }
  }
  return current;
}

std::vector<Candidate> CoarseGrid(Objective& objective) {
  // Inclinations above 90 degrees give the same curves as the ones below (the twin run the
  // other way), so the grid need not hold them.
  const int eccentricities[] = {100, 300, 500, 700, 900};
  const int inclinations[] = {100, 300, 500, 700, 850};
  std::vector<Candidate> cells;
  for (int e : eccentricities)
    for (int a = 40; a <= 520; a += 60)
      for (int w = 0; w < kFullTurn; w += 300)
        for (int i : inclinations)
          for (int node = -750; node <= 750; node += 300) {
            const analysis::Continuous p{double(e), double(a), double(w), double(i), double(node)};
            cells.push_back({p, objective.Continuous(p, kCoarseDetail)});
          }
  std::stable_sort(cells.begin(), cells.end(), ByValue);
  // The best cells of different valleys: a cell next to one already taken adds nothing.
  const analysis::Continuous spacing{200, 60, 300, 200, 300};
  std::vector<Candidate> chosen;
  for (const Candidate& cell : cells) {
    const bool neighbour = std::any_of(chosen.begin(), chosen.end(), [&](const Candidate& c) {
      for (std::size_t k = 0; k < spacing.size(); ++k) {
        double d = std::fabs(cell.positions[k] - c.positions[k]);
        if (k == kW) d = std::min(d, kFullTurn - d);
        if (d > spacing[k] + 1e-9) return false;
      }
      return true;
    });
    if (!neighbour) chosen.push_back(cell);
    if (chosen.size() == kGridStarts) break;
  }
  return chosen;
}

// The whole positions a simplex result leads to: the neighbour descent with the search score,
// then with the full one.
model::SliderPositions Polish(Objective& objective, const Candidate& candidate) {
  return NeighbourDescent(objective, NeighbourDescent(objective, Rounded(candidate.positions), false), true);
}

int AngleDistance(int x, int y) {
  const int d = std::abs(x - y) % kFullTurn;
  return std::min(d, kFullTurn - d);
}

int Distance(const model::SliderPositions& p, const model::SliderPositions& q) {
  return std::abs(p.Eccentricity - q.Eccentricity) + std::abs(p.SemiMajorAxis - q.SemiMajorAxis) +
         AngleDistance(p.PeriastronAngle, q.PeriastronAngle) + std::abs(p.Inclination - q.Inclination) +
         std::abs(p.NodeAngle - q.NodeAngle);
}

}  // namespace

model::TOrbitElements ElementsFromFractionalPositions(const std::array<double, model::kSliderCount>& p) {
  const auto radians = [](model::Extended tenths) { return tenths * model::kPi / 1800; };
  model::TOrbitElements elements;
  elements.Eccentricity = static_cast<double>(model::Extended(p[kE]) / 1000);
  elements.SemiMajorAxis = static_cast<double>(model::Extended(p[kA]) / 100);
  elements.PeriastronAngle = static_cast<double>(radians(kHalfTurn - model::Extended(p[kW])));
  elements.Inclination = static_cast<double>(radians(p[kI]));
  const model::Extended e = elements.Eccentricity;
  elements.SemiMinorAxis = static_cast<double>(model::Sqrt(model::Fmax(0, 1 - e * e)) * elements.SemiMajorAxis);
  elements.NodeAngle = static_cast<double>(radians(p[kN]));
  return elements;
}

model::SliderPositions NormalisedPositions(Whole p) {
  return model::FromArray(Normalised(p));
}

FitResult FitStroke(const StrokeScorer& scorer, const std::optional<model::SliderPositions>& start) {
  Objective objective(scorer);

  // The conic through the stroke pixels, with the centre of mass as the projected focus,
  // already names the orbit up to the sense of motion; the grid covers the case where the
  // stroke is no clean ellipse.
  std::vector<Candidate> descended;
  try {
    const Ellipse conic = FitConic(scorer.Stroke().pixels);
    const Vector2 focus{model::kObservedOrbitsFocusX, model::kObservedOrbitsFocusY};
    for (const model::TOrbitElements& orbit : OrbitsForApparentEllipse(conic, focus))
      descended.push_back(SimplexWithRestarts(objective, PositionsOf(orbit), {10, 5, 30, 30, 30}));
  } catch (const std::runtime_error&) {
    // No ellipse in the stroke pixels: the grid alone has to find the valley.
  }
  for (const Candidate& cell : CoarseGrid(objective))
    descended.push_back(SimplexWithRestarts(objective, cell.positions, {100, 30, 150, 100, 150}));
  std::stable_sort(descended.begin(), descended.end(), ByValue);

  std::vector<model::SliderPositions> polished;
  for (const Candidate& candidate : descended) {
    if (polished.size() == kPolishedStarts) break;
    const model::SliderPositions p = Polish(objective, candidate);
    if (std::find(polished.begin(), polished.end(), p) == polished.end()) polished.push_back(p);
  }
  std::optional<model::SliderPositions> fromStart;
  if (start) {
    fromStart = Polish(objective, SimplexWithRestarts(objective, ContinuousOf(*start), {10, 10, 40, 40, 40}));
    polished.push_back(*fromStart);
  }
  model::SliderPositions best = polished.front();
  for (const model::SliderPositions& p : polished)
    if (objective.Full(p).rms < objective.Full(best).rms) best = p;
  const double bestValue = objective.Full(best).rms;

  // The picture shows a curve, not a motion: run the other way (periastron 360 - w,
  // inclination 180 - i) it is the same curve; at a node of +-90 degrees the twin with node and
  // periastron turned by 180 degrees lies in range too; and a neighbour may score the same
  // where an element has no effect (the periastron of a circle).
  struct SameCurve {
    model::SliderPositions positions;
    const char* why;
  };
  std::vector<SameCurve> twins;
  const Whole b = model::AsArray(best);
  twins.push_back({NormalisedPositions(model::AsArray(Twin(best))),
                   "the same ellipse run through the other way: periastron 360\xC2\xB0 - \xCF\x89, inclination "
                   "180\xC2\xB0 - i"});
  if (std::abs(b[kN]) == 900) {
    const int node = -b[kN];
    twins.push_back({NormalisedPositions({b[kE], b[kA], b[kW] + kHalfTurn, b[kI], node}),
                     "periastron and node both turned by 180\xC2\xB0"});
    twins.push_back({NormalisedPositions({b[kE], b[kA], kFullTurn - b[kW] + kHalfTurn, kHalfTurn - b[kI], node}),
                     "periastron and node turned by 180\xC2\xB0 and run through the other way"});
  }
  for (int code = 0; code < kNeighbourCount; ++code)
    twins.push_back({NormalisedPositions(Neighbour(b, code)), "a neighbouring position that draws the same curve"});

  std::vector<EquivalentFit> equal{{best, objective.Full(best), ""}};
  for (const SameCurve& twin : twins) {
    if (std::any_of(equal.begin(), equal.end(), [&](const EquivalentFit& e) { return e.positions == twin.positions; }))
      continue;
    const Score& score = objective.Full(twin.positions);
    if (std::fabs(score.rms - bestValue) <= kEqualScorePixels) equal.push_back({twin.positions, score, twin.why});
  }
  // Which of equally good positions to report: the nearest to the start, or the tip panel's
  // choice of an inclination above 90 degrees; then the smallest positions, for determinism.
  const auto rank = [&](const EquivalentFit& e) {
    const int primary = start ? Distance(e.positions, *start) : (e.positions.Inclination > 900 ? 0 : 1);
    return std::pair{primary, model::AsArray(e.positions)};
  };
  const auto chosen = std::min_element(equal.begin(), equal.end(),
                                       [&](const EquivalentFit& x, const EquivalentFit& y) { return rank(x) < rank(y); });
  if (chosen != equal.begin()) {
    // Each reason names the relation of two positions, and holds the other way round too.
    chosen->why.swap(equal.front().why);
    std::iter_swap(equal.begin(), chosen);
  }

  FitResult result;
  result.positions = equal.front().positions;
  result.score = equal.front().score;
  result.equivalents.assign(equal.begin() + 1, equal.end());
  if (fromStart && objective.Full(*fromStart).rms > bestValue + kEqualScorePixels)
    result.localMinimum = ScoredPositions{*fromStart, objective.Full(*fromStart)};
  result.evaluations = objective.Evaluations();
  return result;
}

}  // namespace analysis
