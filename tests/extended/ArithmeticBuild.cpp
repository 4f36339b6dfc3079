// One arithmetic build's results for the comparison of the two: compiled once with each.
#include "ArithmeticBuild.h"

#include <bit>
#include <cstring>

#include "assets/Pictures.h"
#include "chart/Chart.h"
#include "chart/OrbitalPlane.h"
#include "model/ExtendedMath.h"
#include "model/ExtendedPrecision.h"
#include "model/NumberText.h"
#include "model/OrbitElements.h"
#include "model/Projection.h"

namespace extended_testing {

namespace {

// Packs an extended value into the two fields that both builds share. The software type hands them
// out directly. The x87 value is read from its memory layout, which puts the 64-bit significand in
// bytes 0 to 7 and the sign and exponent in bytes 8 and 9.
ExtendedBits BitsOf(model::Extended value) {
#if VORKAN_SOFT_EXTENDED
  return {value.SignAndExponent(), value.Significand()};
#else
  ExtendedBits bits;
  // Only these ten bytes are copied, so any padding after them in the long double never reaches
  // the comparison.
  std::memcpy(&bits.significand, &value, 8);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return bits;
#endif
}

// Works out the elements from the slider positions and their edit texts, in one build's
// arithmetic.
ElementsAndTexts ElementsAndTextsOf(const model::SliderPositions& positions, char decimalSeparator) {
  const model::TOrbitElements e = model::ElementsFromPositions(positions);
  ElementsAndTexts result;
  const double values[6] = {e.Eccentricity, e.SemiMajorAxis, e.SemiMinorAxis, e.PeriastronAngle, e.Inclination, e.NodeAngle};
  // The doubles are kept as bits, so a zero of the other sign or a different NaN counts as a
  // difference, while operator== on doubles would miss both.
  for (int n = 0; n < 6; ++n) result.elementBits[n] = std::bit_cast<std::uint64_t>(values[n]);
  result.texts = model::ElementTextsFor(positions, e, decimalSeparator);
  return result;
}

// Flattens every drawn number into one int vector, in the order the header gives. The vector is
// compared element by element, so both builds must push in this order. A different number of
// samples shows up as a different length.
OrbitAndFrame OrbitAndFrameOf(const model::SliderPositions& positions) {
  const model::TOrbitElements elements = model::ElementsFromPositions(positions);
  const model::OrbitPixels orbit = model::ComputeOrbitPixels(elements);
  OrbitAndFrame result;
  const auto add = [&](model::Pixel p) {
    result.pixels.push_back(p.x);
    result.pixels.push_back(p.y);
  };
  result.pixels.push_back(orbit.origin.X0);
  result.pixels.push_back(orbit.origin.Y0);
  add(orbit.start);
  for (const model::Pixel p : orbit.samples) add(p);
  add(orbit.apastron);
  add(orbit.periastron);
  add(orbit.centre);
  result.finalEccentricAnomalyBits = std::bit_cast<std::uint64_t>(orbit.finalEccentricAnomaly);
  const chart::PlaneFrame frame = chart::ComputePlaneFrame(elements);
  // Appended after the orbit's points and before the corners and nodes.
  result.pixels.insert(result.pixels.end(), {frame.k, frame.y1, frame.y2});
  for (const model::Pixel p : frame.corners) add(p);
  for (const model::Pixel p : frame.nodes) add(p);
  return result;
}

// Feeds the chart its positions and check states, and throws away its texts and bitmap output. The
// decimal separator is fixed at ','.
class QuietHost : public chart::ChartHost {
 public:
  model::SliderPositions positions;
  bool modelOn = true, overlayOn = false;
  model::SliderPositions SliderPositions() const override { return positions; }
  bool ModelChecked() const override { return modelOn; }
  bool OverlayChecked() const override { return overlayOn; }
  char DecimalSeparator() const override { return ','; }
  void ShowElementTexts(const model::ElementTexts&) override {}
  void PresentChart(const chart::ChartBitmap&) override {}
};

std::span<const std::uint32_t> ChartOf(const model::SliderPositions& positions, bool modelOn, bool overlayOn) {
  // These are built before the chart that takes them, so they are destroyed after it.
  static const chart::Picture white = assets::WhiteBackground(), observed = assets::ObservedOrbits();
  static QuietHost host;
  static chart::Chart chart(host, white, observed);
  // The bitmap is created only on the first call. Later calls draw over what earlier calls left.
  if (!chart.HasChartBitmap()) chart.CreateChartBitmap();
  host.positions = positions;
  host.modelOn = modelOn;
  host.overlayOn = overlayOn;
  // The host fields must be set before the refresh, which reads them through the host.
  chart.RefreshSequence();
  // The span points into the chart's own bitmap and holds only until the next call. The size is
  // multiplied in std::size_t.
  return {chart.Bitmap().Pixels(), std::size_t{chart::kChartWidth} * chart::kChartHeight};
}

// The reverse of BitsOf.
model::Extended FromBits(ExtendedBits bits) {
  return model::ExtendedFromBits(bits.signAndExponent, bits.significand);
}

}  // namespace

#if VORKAN_SOFT_EXTENDED
// The build's macro decides which of the two tables this copy defines. The initializers must
// follow the member order of ArithmeticBuild.
extern const ArithmeticBuild kSoftBuild
#else
extern const ArithmeticBuild kX87Build
#endif
    = {
        ElementsAndTextsOf,
        OrbitAndFrameOf,
        ChartOf,
        [] { return BitsOf(model::kPi); },
        [] { return BitsOf(model::kEccentricAnomalyStep); },
        [](double angle) { return BitsOf(model::Cos(angle)); },
        [](double angle) { return BitsOf(model::Sin(angle)); },
        [](ExtendedBits value) { return model::FormatGeneral(FromBits(value), ','); },
        [](ExtendedBits angle) { return BitsOf(model::CorrectlyRoundedCos(FromBits(angle))); },
        [](ExtendedBits angle) { return BitsOf(model::CorrectlyRoundedSin(FromBits(angle))); },
        [](ExtendedBits y, ExtendedBits x) { return BitsOf(model::Atan2(FromBits(y), FromBits(x))); },
        [](ExtendedBits x, ExtendedBits y) { return BitsOf(model::Hypot(FromBits(x), FromBits(y))); },
        [](ExtendedBits x) { return BitsOf(model::Acos(FromBits(x))); },
        [](double a, double b) {
          // The order is cos a, sin a, atan2(a, b), hypot(a, b), as the header states.
          return std::array<double, 4>{model::CosOfDouble(a), model::SinOfDouble(a), model::Atan2OfDoubles(a, b),
                                       model::HypotOfDoubles(a, b)};
        },
};

}  // namespace extended_testing
