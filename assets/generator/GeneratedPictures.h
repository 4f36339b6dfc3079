// The pictures the generator draws, each from its description.
#pragma once

#include <array>
#include <cstdint>

#include <QImage>
#include <QRgb>

#include "model/SliderPositions.h"

namespace generator {

// The elements of the two observed orbits: eccentricity 0.591, inclination 136.3 degrees,
// node angle 45.4 degrees; Vorkan A (blue) with periastron 329.2 degrees and a = 2.48
// arcseconds, Vorkan B (red) with 149.2 degrees and a = 5.02.
inline constexpr model::SliderPositions kVorkanA{model::kVorkanEccentricity, 248, 3292, 1363,
                                                 model::kVorkanNodeAngle};
inline constexpr model::SliderPositions kVorkanB{model::kVorkanEccentricity, 502, 1492, 1363,
                                                 model::kVorkanNodeAngle};

// 800 x 570: the two orbits about the black dot at (490, 340), 60 pixels per arcsecond,
// and the scale bar.
QImage MakeObservedOrbits();

// 996 x 620: heading, text column and the small chart with its compass.
QImage MakeIntroPage();

// 190 x 196: the seven lines of one possible fit.
QImage MakeTip();

// One row of glyph cells for worksheet captions (src/analysis/CaptionFont.h).
QImage MakeCaptionFont();

inline constexpr int kIconSize = 32;

// The icon as indices into the standard 16-colour palette, rows from the top.
using IconIndices = std::array<std::uint8_t, kIconSize * kIconSize>;
IconIndices MakeIcon();

// The 16 colours of the standard Windows (VGA) palette, in palette order.
const std::array<QRgb, 16>& StandardPalette();

}  // namespace generator
