// What one arithmetic build of the model and the chart computes, in types both builds share.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/SliderPositions.h"

namespace extended_testing {

struct ExtendedBits {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

// The elements as stored (six doubles, compared by their bits) and the five edit texts.
struct ElementsAndTexts {
  std::array<std::uint64_t, 6> elementBits{};
  std::array<std::string, model::kSliderCount> texts;
  friend bool operator==(const ElementsAndTexts&, const ElementsAndTexts&) = default;
};

// Every number a composition draws with: the orbit's pixels, where the sampling ended, and
// the plane frame.
struct OrbitAndFrame {
  std::vector<int> pixels;  // origin, start, samples, apastron, periastron, centre; frame k, y1, y2, corners, nodes
  std::uint64_t finalEccentricAnomalyBits = 0;
  friend bool operator==(const OrbitAndFrame&, const OrbitAndFrame&) = default;
};

// One build: ArithmeticBuild.cpp is compiled once with each arithmetic, and each copy fills
// in its own table of these functions.
struct ArithmeticBuild {
  ElementsAndTexts (*elementsAndTexts)(const model::SliderPositions& positions, char decimalSeparator);
  OrbitAndFrame (*orbitAndFrame)(const model::SliderPositions& positions);
  // The bitmap of the build's one chart after a refresh with these positions and check
  // states; valid until the next call. One chart for all calls, as in the window: pixels
  // outside the viewport may keep earlier model lines, so equal bitmaps need equal histories.
  std::span<const std::uint32_t> (*chart)(const model::SliderPositions& positions, bool modelOn, bool overlayOn);
  ExtendedBits (*pi)();
  ExtendedBits (*eccentricAnomalyStep)();
  ExtendedBits (*cos)(double angle);
  ExtendedBits (*sin)(double angle);
  std::string (*formatGeneral)(ExtendedBits value);
  // Our own functions (model/ExtendedMath.h), of extended values and of doubles.
  ExtendedBits (*correctlyRoundedCos)(ExtendedBits angle);
  ExtendedBits (*correctlyRoundedSin)(ExtendedBits angle);
  ExtendedBits (*atan2)(ExtendedBits y, ExtendedBits x);
  ExtendedBits (*hypot)(ExtendedBits x, ExtendedBits y);
  ExtendedBits (*acos)(ExtendedBits x);
  std::array<double, 4> (*functionsOfDoubles)(double a, double b);  // cos a, sin a, atan2(a, b), hypot(a, b)
};

extern const ArithmeticBuild kX87Build;
extern const ArithmeticBuild kSoftBuild;

}  // namespace extended_testing
