#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <new>

namespace Kelvo::Engine {

GlyphPage::Texels::Texels() : _texels(static_cast<uint8_t*>(std::calloc(Side * Side, 1))) {
  if (!_texels) throw std::bad_alloc();
}

GlyphPicture GlyphAtlas::Add(const Field& field) {
  if (_x + field.width > GlyphPage::Side) {
    _shelfTop += _shelfHeight;
    _x = _shelfHeight = 0;
  }
  if (_pages.empty() || _shelfTop + field.height > GlyphPage::Side) {
    _pages.emplace_back();
    _x = _shelfTop = _shelfHeight = 0;
  }

  GlyphPage& page = _pages.back();
  for (int row = 0; row < field.height; ++row) {
    std::copy_n(field.texels + row * field.pitch, field.width, &page.texels[(_shelfTop + row) * GlyphPage::Side + _x]);
  }
  page.changes.push_back({_shelfTop, field.height});

  constexpr float Em = TexelsPerEm;
  constexpr float Side = GlyphPage::Side;
  const GlyphPicture picture{
      .page = &page,
      .bounds = {Vec2(field.left, field.top - field.height) / Em, Vec2(field.left + field.width, field.top) / Em},
      .uv = {Vec2(_x, _shelfTop + field.height) / Side, Vec2(_x + field.width, _shelfTop) / Side}};
  // The gap keeps filtering from reading a neighbour.
  _x += field.width + 1;
  _shelfHeight = std::max(_shelfHeight, field.height + 1);
  return picture;
}

}  // namespace Kelvo::Engine
