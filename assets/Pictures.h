// The pictures the program carries: the two chart pictures, the intro page, the tip and the icon.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "chart/Picture.h"

namespace assets {

// White over the whole chart bitmap (1040 x 1040), made at start-up rather than stored.
chart::Picture WhiteBackground();

// The observed orbits of Vorkan A (blue) and B (red), 800 x 570, decoded from the embedded PNG.
chart::Picture ObservedOrbits();

// The tip with one possible fit, 190 x 196.
chart::Picture Tip();

// The glyphs of worksheet captions, one row of cells (src/analysis/CaptionFont.h says how
// they are laid out).
chart::Picture CaptionFont();

// The intro page, 996 x 620, decoded from the embedded JPEG with libjpeg.
chart::Picture IntroPage();

// The embedded files as they are stored; a seam for the JPEG: only tests read its bytes.
std::span<const std::uint8_t> IntroPageJpeg();
std::span<const std::uint8_t> IconIco();

// A fatal decoding error; what() is "JPEG-Fehler #N" with libjpeg's message number.
class JpegError : public std::runtime_error {
 public:
  explicit JpegError(int messageNumber);
  int MessageNumber() const { return messageNumber_; }

 private:
  int messageNumber_;
};

// Decodes a baseline JPEG to 24-bit colour (accurate inverse DCT, smooth chroma upsampling).
// Throws JpegError on a fatal error; warnings are ignored.
chart::Picture DecodeJpeg(std::span<const std::uint8_t> bytes);

}  // namespace assets
