#include "engine/graphics/image.h"

#include "engine/assets/asset_store.h"
#include "engine/graphics/draw_list.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"

namespace Kelvo::Engine {
namespace {

const ViewRegistration<Image> Registration;

constexpr float FullTurn = 360;
// The shine leans to the right, and its width is a share of the picture's extent across it.
constexpr Vec2 ShineNormal{0.906f, -0.423f};
constexpr float ShineWidth = 0.35f;
constexpr float ShineStrength = 0.7f;

// The band lies wholly outside the picture at both ends of its way.
ShineBand ShineAt(float location, const Rect& rect) {
  const float extent = glm::dot(rect.Size(), glm::abs(ShineNormal));
  const float halfWidth = extent * ShineWidth / 2;
  const float reach = extent / 2 + halfWidth;
  return {ShineNormal, glm::dot(rect.Center(), ShineNormal) + Lerp(-reach, reach, location), halfWidth, ShineStrength};
}

Rect FilledPart(Rect rect, FillFrom from, float fill) {
  const Vec2 empty = rect.Size() * (1 - fill);
  if (from == FillFrom::Left) rect.max.x -= empty.x;
  if (from == FillFrom::Right) rect.min.x += empty.x;
  if (from == FillFrom::Bottom) rect.max.y -= empty.y;
  if (from == FillFrom::Top) rect.min.y += empty.y;
  return rect;
}

}  // namespace

void Image::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  SetSprite(attributes.GetSprite("sprite"));
  _isPlain = !_sprite && attributes.Has("color");
  _keepsAspect = attributes.GetBool("keep-aspect");
  _borderScale = attributes.GetFloat("border-scale", _borderScale);
  _fill = attributes.GetFloat("fill", _fill);
  _fillFrom = attributes.GetEnum("fill-from", _fillFrom);
  _isGreyscale = attributes.GetBool("greyscale");
  _isAdditive = attributes.GetBool("additive");
  _isMask = attributes.GetBool("mask");
}

void Image::SetSprite(Sprite sprite) {
  _sprite = std::move(sprite);
  _isPlain = false;
  const Node& node = GetNode();
  const bool hasSize = node.SizeDelta() != Vec2(0, 0) || node.AnchorMin() != node.AnchorMax();
  if (!hasSize) SetNativeSize();
}

void Image::SetSprite(std::string_view name) {
  if (IsAlive()) SetSprite(GetScope().Resolve<AssetStore>().GetSprite(name));
}

void Image::SetNativeSize() { GetNode().SetSize(_sprite.size); }

Slices Image::Slice() const {
  Rect rect = GetNode().LocalRect();
  if (_keepsAspect && _sprite) {
    const Vec2 scales = rect.Size() / _sprite.size;
    const Vec2 half = _sprite.size * std::min(scales.x, scales.y) / 2.f;
    rect = {rect.Center() - half, rect.Center() + half};
  }
  return Slices::Bordered(_sprite, rect, _borderScale);
}

void Image::Draw(DrawList& list, const DrawState& state) {
  if (!_sprite && !_isPlain) return;
  const Slices slices = Slice();
  const Rect bounds = slices.Bounds();
  if (bounds.IsEmpty()) return;

  const Paint paint{.texture = _sprite.texture.get(),
                    .color = GetColor().WithAlpha(std::min(Alpha(), 1.f) * state.alpha),
                    .greyscale = _isGreyscale ? 1.f : 0.f,
                    .additive = _isAdditive,
                    .shine = _shine ? ShineAt(*_shine, bounds) : ShineBand{}};
  const Affine& toScreen = GetNode().WorldTransform();
  // A fill of 0 out of 0 counts as empty.
  const float fill = _fill > 0 ? std::min(_fill, 1.f) : 0;
  if (_fillFrom == FillFrom::Radial) {
    list.AddSector(toScreen, slices, 0, fill * FullTurn, paint);
  } else if (fill > 0) {
    list.AddSlices(toScreen, slices, FilledPart(bounds, _fillFrom, fill), paint);
  }
}

void Image::AddTextures(std::vector<std::shared_ptr<Texture>>& textures) const {
  if (_sprite) textures.push_back(_sprite.texture);
}

void Image::Clip(Clipping& clipping) const {
  const Affine& toScreen = GetNode().WorldTransform();
  const Slices slices = Slice();
  const Rect bounds = toScreen.Apply(slices.Bounds());
  clipping.scissor = clipping.scissor.value_or(bounds).Intersection(bounds);
  if (!_sprite) return;
  const Affine toLocal = toScreen.Inverse();
  clipping.shape = {_sprite.texture.get(), slices, {toLocal.x, toLocal.y, toLocal.origin}};
}

}  // namespace Kelvo::Engine
