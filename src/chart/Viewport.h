// Where the chart meets the window: the region of the bitmap that the viewport shows.
#pragma once

namespace chart {

// The paint box lies at (-180, -30) inside the 800 x 570 viewport panel, so the viewport
// shows chart x 180..979, y 30..599; the observed-orbits picture is laid exactly there.
inline constexpr int kViewportLeft = 180;
inline constexpr int kViewportTop = 30;
inline constexpr int kViewportWidth = 800;
inline constexpr int kViewportHeight = 570;

}  // namespace chart
