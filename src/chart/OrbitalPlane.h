// The perspective frame of the orbital plane, its line of nodes and the grey outside it.
#pragma once

#include <array>

#include "chart/ChartBitmap.h"
#include "model/OrbitElements.h"

namespace chart::inline VORKAN_ARITHMETIC {

struct TurnedPoint {
  double x = 0;
  double y = 0;
};

// Turns a chart point about the focus pixel (670, 370) by the node angle; a positive
// angle turns clockwise on the screen, since rows grow downward. A seam: only tests turn
// single points; the frame turns its six with the angle's sine and cosine taken once.
TurnedPoint RotateAboutFocus(double x, double y, double nodeAngle);

struct PlaneFrame {
  int k = 0;    // the skew in pixels: the inclination folded onto 0..90 degrees
  int y1 = 0;   // the row of the edge C4-C1 before turning
  int y2 = 0;   // the row of the edge C2-C3 before turning
  std::array<Pixel, 4> corners;  // C1' to C4', turned and rounded
  std::array<Pixel, 2> nodes;    // the ends of the line of nodes, turned and rounded
};

// The frame for the stored inclination and node angle.
PlaneFrame ComputePlaneFrame(const model::TOrbitElements& elements);

// Two pixels in from the top right, bottom right, bottom left and top left corners, in
// the order the fills use them.
inline constexpr std::array<Pixel, 4> kFillSeeds{{{1038, 2}, {1038, 1038}, {2, 1038}, {2, 2}}};

enum class RepeatedFills {
  Skip,   // leave out a fill whose seed an earlier fill of this frame already painted
  Paint,  // run all four fills as they stand; a seam: only tests use it, to compare
};

// Draws the frame and the line of nodes in black and shades everything outside the
// frame grey; the pen is left black with width unchanged and the fill colour grey.
// Returns how many of the four fills ran.
int DrawPlaneFrame(ChartBitmap& bitmap, const PlaneFrame& frame, RepeatedFills repeated = RepeatedFills::Skip);

}  // namespace chart
