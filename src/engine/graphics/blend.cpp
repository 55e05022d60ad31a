#include "engine/graphics/blend.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Kelvo::Engine {

void LayOver(std::span<const uint8_t> above, std::span<uint8_t> below) {
  // So many pixels at a time: each pixel's share of what lies below, in all four of its bytes, and then each byte on
  // its own, two loops that the compiler turns into whole registers of pixels.
  constexpr size_t Pixels = 64;
  constexpr uint32_t OpaqueAlpha = std::endian::native == std::endian::little ? 0xFF000000u : 0xFFu;
  std::array<uint32_t, Pixels> left{};
  const size_t all = std::min(above.size(), below.size()) / 4;
  for (size_t first = 0; first < all; first += Pixels) {
    const size_t pixels = std::min(Pixels, all - first);
    const uint8_t* from = above.data() + 4 * first;
    uint8_t* to = below.data() + 4 * first;
    // Most of what a list lays over what is below it is clear or opaque all along: nothing is left to blend there.
    uint32_t any = 0;
    uint32_t every = ~0u;
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
      uint32_t word = 0;
      std::memcpy(&word, from + 4 * pixel, 4);
      any |= word;
      every &= word;
      const uint32_t alpha = std::endian::native == std::endian::little ? word >> 24 : word & 0xFFu;
      left[pixel] = (255u - alpha) * 0x01010101u;
    }
    if (any == 0) continue;
    if ((every & OpaqueAlpha) == OpaqueAlpha) {
      std::memcpy(to, from, 4 * pixels);
      continue;
    }
    const auto* leftBytes = reinterpret_cast<const uint8_t*>(left.data());
    for (size_t byte = 0; byte < 4 * pixels; ++byte) {
      // x / 255 rounded, for x up to 255 * 255 and without dividing: (x + 128 + ((x + 128) >> 8)) >> 8, all of it
      // within 16 bits.
      const auto rounded = static_cast<uint16_t>(to[byte] * leftBytes[byte] + 128u);
      const auto kept = static_cast<uint16_t>((rounded + (rounded >> 8)) >> 8);
      to[byte] = static_cast<uint8_t>(std::min(255u, from[byte] + unsigned{kept}));
    }
  }
}

}  // namespace Kelvo::Engine
