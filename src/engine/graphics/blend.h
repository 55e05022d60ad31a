#pragma once

#include <cstdint>
#include <span>

namespace Kelvo::Engine {

// Lays premultiplied pixels of four bytes, alpha last, over as many below them, in place, as the driver blends them:
// each byte the one above and what the alpha above leaves of the one below, rounded to the nearest step, at most 255.
void LayOver(std::span<const uint8_t> above, std::span<uint8_t> below);

}  // namespace Kelvo::Engine
