// The window's colours and fonts: one home for the main window's layout and the teacher strip's.
#pragma once

#include "chart/Colour.h"
#include "platform/Font.h"

namespace window_style {

inline constexpr chart::TColor kFormColour = chart::RGB(92, 92, 92);
inline constexpr chart::TColor kStripColour = chart::RGB(85, 85, 85);
inline constexpr chart::TColor kTipColour = chart::RGB(121, 121, 121);
inline constexpr chart::TColor kViewportColour = chart::RGB(255, 255, 255);
inline constexpr chart::TColor kWhiteText = chart::RGB(255, 255, 255);

// The fonts of the layout, by their design faces and character heights.
inline const platform::Font kWindowFont{"MS Sans Serif", 11, {}};
inline const platform::Font kStripFont{"MS Sans Serif", 13, {.Bold = true}};
inline const platform::Font kValueFont{"MS Sans Serif", 13, {.Bold = true}};
inline const platform::Font kSmallButtonFont{"MS Sans Serif", 11, {}};
inline const platform::Font kPanelButtonFont{"MS Sans Serif", 13, {.Bold = true}};
inline const platform::Font kHeadingFont{"MS Sans Serif", 13, {.Bold = true, .Underline = true}};
inline const platform::Font kSmallOmegaFont{"Symbol", 19, {}};
inline const platform::Font kCapitalOmegaFont{"Symbol", 15, {.Bold = true}};
inline const platform::Font kItalicIFont{"Times New Roman", 16, {.Bold = true, .Italic = true}};

}  // namespace window_style
