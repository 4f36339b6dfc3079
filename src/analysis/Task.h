// Exercises: a target orbit from a five-digit task number, the same on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/SliderPositions.h"

namespace analysis {

// Five digits, so that a class can read one out and type it in.
inline constexpr int kFirstTaskNumber = 10000;
inline constexpr int kLastTaskNumber = 99999;

constexpr bool IsTaskNumber(long long number) { return number >= kFirstTaskNumber && number <= kLastTaskNumber; }

// "12345", exactly five digits and nothing else; otherwise nothing.
std::optional<int> ParseTaskNumber(std::string_view text);

// A task number from any 32-bit word (a random one, say): each number about equally often.
int TaskNumberFromWord(std::uint32_t word);

// The target's slider positions for a task number (kFirstTaskNumber .. kLastTaskNumber;
// throws std::out_of_range for any other). Deterministic and in integer arithmetic only,
// so that every machine, and a browser, gives the same task:
//
//   word(n, k)   = mix(n * 1024 + k), for the k-th draw of task n (k < 1024), where mix is
//                  the 32-bit bijection x ^= x >> 16; x *= 0x7FEB352D; x ^= x >> 15;
//                  x *= 0x846CA68B; x ^= x >> 16 (all modulo 2^32);
//   attempt t    takes the draws k = 8 t .. 8 t + 4 (t = 0 .. 127), one per slider, each
//                value lo + word % (hi - lo + 1) over its range below;
//   eccentricity 100 .. 850      (0.1 .. 0.85: the periastron shows, the ellipse is no sliver)
//   semi-major   100 .. 450      (1 .. 4.5 arcseconds)
//   periastron   0 .. 3599       (3600 is the same angle as 0)
//   inclination  150 .. 750 or 1050 .. 1650, the draw 0 .. 1201 taken as 150 + d below 601,
//                else 1050 + (d - 601): never within 15 degrees of face-on, where node and
//                periastron trade against each other and the answer is no longer one orbit,
//                nor of edge-on, where the ellipse is a line;
//   node angle   -850 .. 850     (the ends of the slider add a second answer, the node
//                turned by 180 degrees with the periastron);
// and the first attempt whose drawn ellipse TaskFits() is the task. No task number needs
// more than a few attempts; should all 128 fail, the task is kFallbackTask.
model::SliderPositions TaskPositions(int taskNumber);

// Whether the model ellipse for these positions, as the chart draws it, makes a fair target
// (Task.cpp says why each limit is what it is): all inside the viewport with a
// margin, clear of the scale bar and of the centre-of-mass dot, and large and round enough to
// fit. Integer geometry over the chart's own pixels only. A seam: TaskPositions uses it,
// tests check its limits against drawn targets.
bool TaskFits(const model::SliderPositions& positions);

// A target that fits, for the unlikely task whose every attempt failed.
inline constexpr model::SliderPositions kFallbackTask{591, 248, 3292, 1363, 454};

}  // namespace analysis
