#pragma once

#include <cstdint>
#include <span>

namespace Kelvo::Engine {

// Lays premultiplied pixels of four bytes, alpha last, over as many below them, in place, as GL's blend of
// premultiplied pixels would (one, and one less the alpha above): each byte the one above and what the alpha above
// leaves of the one below, rounded to the nearest step, at most 255. The two spans are of one size; of two that are
// not, only as many pixels as the shorter holds are laid.
void LayOver(std::span<const uint8_t> above, std::span<uint8_t> below);

}  // namespace Kelvo::Engine
