// The chart's geometry: its scale, the observed-orbits picture and the focus on it, the viewport.
#pragma once

namespace model {

// On both axes; the model's arcseconds become chart pixels at this scale.
inline constexpr int kPixelsPerArcsecond = 60;

// The observed-orbits picture is 800 x 570 pixels, with the centre of mass at its pixel (490, 340).
inline constexpr int kObservedOrbitsWidth = 800;
inline constexpr int kObservedOrbitsHeight = 570;
inline constexpr int kObservedOrbitsFocusX = 490;
inline constexpr int kObservedOrbitsFocusY = 340;

// The picture lies at (180, 30) on the chart: its pixel (x, y) is chart pixel (x + 180, y + 30).
inline constexpr int kObservedOrbitsLeft = 180;
inline constexpr int kObservedOrbitsTop = 30;

// The centre of mass on the chart, (670, 370): the focus of every model orbit and the black marker.
inline constexpr int kFocusX = kObservedOrbitsLeft + kObservedOrbitsFocusX;
inline constexpr int kFocusY = kObservedOrbitsTop + kObservedOrbitsFocusY;

// The viewport shows exactly the picture's region, chart x 180..979, y 30..599: the paint box
// lies at (-180, -30) inside the 800 x 570 viewport panel.
inline constexpr int kViewportLeft = kObservedOrbitsLeft;
inline constexpr int kViewportTop = kObservedOrbitsTop;
inline constexpr int kViewportWidth = kObservedOrbitsWidth;
inline constexpr int kViewportHeight = kObservedOrbitsHeight;

}  // namespace model
