// The files of assets/ as they are linked into the program, byte for byte.
#pragma once

#include <cstdint>
#include <span>

namespace assets::embedded {

std::span<const std::uint8_t> ObservedOrbitsPng();
std::span<const std::uint8_t> TipPng();
std::span<const std::uint8_t> CaptionFontPng();
std::span<const std::uint8_t> IntroPageJpg();
std::span<const std::uint8_t> IconIco();

}  // namespace assets::embedded
