#include "engine/assets/opaque_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace Kelvo::Engine {
namespace {

// The coarsest level of the largest picture a driver takes, 2 to the power of 30 texels wide.
constexpr int MostLevel = 30;
// How far past a point, in texels of the level, a driver's filtering may reach: one that weighs texels in steps of
// 1/256 may round a point just short of a texel into it.
constexpr float Leeway = 1.0f / 256;

}  // namespace

OpaqueBlocks::OpaqueBlocks(const Bitmap& picture)
    : _size(picture.width, picture.height),
      _columns((picture.width + Side - 1) / Side),
      _rows((picture.height + Side - 1) / Side),
      _sums(static_cast<size_t>(_columns + 1) * (_rows + 1)) {
  constexpr uint64_t Alphas = std::bit_cast<uint64_t>(std::array<uint8_t, 8>{0, 0, 0, 255, 0, 0, 0, 255});
  std::vector<uint8_t> isClear(static_cast<size_t>(_columns) * _rows);
  const int whole = picture.width / Side;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width * 4;
    uint8_t* blocks = isClear.data() + static_cast<size_t>(y / Side) * _columns;
    // Two texels at a time: a block's row is opaque when every alpha of it is 255.
    for (int block = 0; block < whole; ++block) {
      uint64_t all = ~uint64_t{0};
      for (int pair = 0; pair < Side / 2; ++pair) {
        uint64_t texels = 0;
        std::memcpy(&texels, row + (block * Side + pair * 2) * 4, sizeof texels);
        all &= texels;
      }
      blocks[block] |= (all & Alphas) != Alphas;
    }
    for (int x = whole * Side; x < picture.width; ++x) blocks[x / Side] |= row[x * 4 + 3] != 255;
  }
  const auto at = [&](int x, int y) -> uint32_t& { return _sums[static_cast<size_t>(y) * (_columns + 1) + x]; };
  for (int y = 0; y < _rows; ++y) {
    for (int x = 0; x < _columns; ++x) {
      at(x + 1, y + 1) = isClear[static_cast<size_t>(y) * _columns + x] + at(x + 1, y) + at(x, y + 1) - at(x, y);
    }
  }
}

bool OpaqueBlocks::IsOpaque(Vec2 lowUv, Vec2 highUv, int finest, int coarsest) const {
  if (_columns == 0 || finest > coarsest) return false;
  glm::ivec2 low = _size;
  glm::ivec2 high(0);
  for (int level = std::max(finest, 0); level <= std::min(coarsest, MostLevel); ++level) {
    for (int axis = 0; axis < 2; ++axis) {
      // A level's side is half the one before, rounded down, and at least a texel; its texel holds those of the
      // picture below it, 2 to the level's power across, from its own place on, and a point blends in the two texels
      // of the level whose centres lie either side of it, or the last at an edge.
      const int side = std::max(1, _size[axis] >> level);
      const float lowAt = lowUv[axis] * static_cast<float>(side) - 0.5f - Leeway;
      const float highAt = highUv[axis] * static_cast<float>(side) - 0.5f + Leeway;
      const int first = std::clamp(static_cast<int>(std::floor(lowAt)), 0, side - 1);
      const int last = std::clamp(static_cast<int>(std::floor(highAt)) + 1, 0, side - 1);
      low[axis] = std::min(low[axis], first << level);
      high[axis] = std::max(high[axis], std::min(_size[axis], (last + 1) << level));
    }
  }
  if (high.x <= low.x || high.y <= low.y) return false;
  const glm::ivec2 first = low / Side;
  const glm::ivec2 end = (high + Side - 1) / Side;
  const auto sum = [&](glm::ivec2 corner) { return _sums[static_cast<size_t>(corner.y) * (_columns + 1) + corner.x]; };
  return sum(end) - sum({first.x, end.y}) - sum({end.x, first.y}) + sum(first) == 0;
}

}  // namespace Kelvo::Engine
