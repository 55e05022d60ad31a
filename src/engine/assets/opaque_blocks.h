#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

// Which blocks of a picture's texels are all opaque, so that whether a part of it, such as a sprite of an atlas, hides
// what lies below is known without its pixels.
class OpaqueBlocks {
 public:
  static constexpr int Side = 8;

  OpaqueBlocks() = default;
  explicit OpaqueBlocks(const Bitmap& picture);
  // Whether every texel is opaque that linear filtering blends in where the picture is sampled anywhere between these
  // corners, at each of its levels from the finest to the coarsest given, the picture itself being level 0 and each
  // level after it made by Bitmap::Halved; none of a picture without blocks is.
  bool IsOpaque(Vec2 lowUv, Vec2 highUv, int finest, int coarsest) const;

 private:
  glm::ivec2 _size{0, 0};
  int _columns = 0;
  int _rows = 0;
  // How many blocks below and to the left of each corner of blocks are not all opaque.
  std::vector<uint32_t> _sums;
};

}  // namespace Kelvo::Engine
