// The program's sines and cosines: one table of x87 results for every angle the chart uses.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/ExtendedPrecision.h"

namespace model::inline VORKAN_ARITHMETIC {

// One angle, as the program stores it, with its cosine and sine as x87 extended bits, as
// the x87 build computed them (glibc's cosl and sinl with GCC on x86-64).
struct TrigEntry {
  double angle;
  std::uint16_t cosSignAndExponent;
  std::uint64_t cosSignificand;
  std::uint16_t sinSignAndExponent;
  std::uint64_t sinSignificand;
};

// The committed table, sorted by angle.
std::span<const TrigEntry> TrigTable();

// The entry of exactly this double (bit for bit: -0 is not +0), or nullptr.
const TrigEntry* FindTrigEntry(double angle);

// Every angle the program passes to sine or cosine, sorted, each once: the stored angles of
// every position of the three angle sliders, and the sampled eccentric anomalies. These are
// the angles the table holds; its generator and its test start from here.
std::vector<double> TabulatedAngles();

}  // namespace model
