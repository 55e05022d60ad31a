#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/scene/graphic.h"

namespace Kelvo::Engine {

struct Clipping;
struct Slices;

// Where a partly filled image starts: at an edge, or at the top and then clockwise.
enum class FillFrom { Left, Right, Bottom, Top, Radial };

// A sprite stretched over the node's rectangle; one with a border is nine-sliced. A node without a size takes the
// sprite's when it gets its first one.
//
// Attributes: sprite, color, keep-aspect, border-scale, fill, fill-from, greyscale, additive, mask.
class Image final : public Graphic {
 public:
  const Sprite& GetSprite() const { return _sprite; }
  void SetSprite(Sprite sprite);
  // Throws AssetError for an unknown name.
  void SetSprite(std::string_view name);
  // Gives the node the sprite's own size.
  void SetNativeSize();

  // From 0 to 1.
  float Fill() const { return _fill; }
  void SetFill(float fill) { _fill = fill; }
  bool IsGreyscale() const { return _isGreyscale; }
  void SetGreyscale(bool greyscale) { _isGreyscale = greyscale; }
  // A bright band that crosses the picture as the location goes from 0 to 1.
  void SetShine(std::optional<float> location) { _shine = location; }

  bool IsMask() const override { return _isMask; }
  Vec2 PreferredSize() override { return _sprite.size; }
  void Draw(DrawList& list, const DrawState& state) override;
  void AddTextures(std::vector<std::shared_ptr<Texture>>& textures) const override;
  // Narrows the clipping to this image, as a mask.
  void Clip(Clipping& clipping) const;

 private:
  void Configure(const Attributes& attributes) override;
  Slices Slice() const;

  Sprite _sprite;
  float _borderScale = 1;
  float _fill = 1;
  FillFrom _fillFrom = FillFrom::Left;
  std::optional<float> _shine;
  bool _keepsAspect = false;
  bool _isGreyscale = false;
  bool _isAdditive = false;
  bool _isMask = false;
  // A colour without a sprite is a plain rectangle.
  bool _isPlain = false;
};

}  // namespace Kelvo::Engine
