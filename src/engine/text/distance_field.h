#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/glyph_atlas.h"

namespace Kelvo::Engine {

// Turns a glyph's coverage into its signed distance field: 128 on the edge, more inside, and 0 at `GlyphAtlas::Spread`
// texels outside. FreeType's own takes milliseconds a glyph, which a popup full of new words would show as a hitch.
class DistanceField {
 public:
  // The coverage has so many pixels each way for a texel of the field.
  static constexpr int Oversampling = 2;

  explicit DistanceField(const GlyphAtlas::Field& coverage);
  DistanceField(const DistanceField&) = delete;

  const GlyphAtlas::Field& Bitmap() const { return _bitmap; }

 private:
  std::vector<uint8_t> _texels;
  GlyphAtlas::Field _bitmap;
};

}  // namespace Kelvo::Engine
