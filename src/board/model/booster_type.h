#pragma once

#include <cstdint>

namespace Kelvo::Lumora {

// The save record and the server use the same numbers.
enum class BoosterType : uint8_t { None, Undo, Shuffle, MagicWand, ExtraSlot, TileReturn };

}  // namespace Kelvo::Lumora
