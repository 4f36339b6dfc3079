// A font of the layout: design face, character height in pixels and style; each backend maps the face to one it has.
#pragma once

#include <string>

namespace platform {

struct FontStyle {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

// The layout names the faces of its design system ("MS Sans Serif", "Times New Roman",
// "Symbol"); a character height of N pixels is what the layout stores as font height -N.
struct Font {
  std::string DesignFace;
  int CharacterHeightPixels = 0;
  FontStyle Style;
};

}  // namespace platform
