/*
 * Gathers quads as screen-space vertices, four to a quad, in the order they are added, and groups
 * them into batches that share one clipping, a few textures and at most one glyph page.
 * Rectangles, slices, sectors and sprites all end in AddQuad, while glyphs store their own
 * vertices. SetClipping and SetLayer act on what is added after them, and split batches only when
 * the next quad arrives. Clear empties the list for refilling but keeps its storage, which is
 * trimmed now and then.
 */
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/text/glyph_atlas.h"

namespace Kelvo::Engine {
namespace {

// The last texels of a glyph's field are kept for smoothing the edge.
constexpr float LargestGrowth = GlyphAtlas::Spread - 3;

// Additive colours get alpha 0, so that a premultiplied blend keeps all that lies below and adds
// to it. Red 1, green 0.5 and alpha 0.5 give 128, 64 and an alpha of 128, or of 0 when additive.
std::array<uint8_t, 4> Premultiply(Color color, bool additive) {
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  const auto channel = [alpha](float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * alpha * 255 + 0.5f);
  };
  return {channel(color.r), channel(color.g), channel(color.b), channel(additive ? 0 : 1)};
}

// The corners run around the rectangle, so 0 and 2 are opposite each other, which HasArea relies
// on, and 0 to 3 is a vertical side, by which AddGlyph measures its scale.
std::array<DrawList::Corner, 4> CornersOf(const Rect& rect, const Rect& uv) {
  return {{{rect.min, uv.min},
           {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}},
           {rect.max, uv.max},
           {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}}}};
}

// A quad scaled to nothing covers no pixel, but would still make its frame differ from the last as it changes.
bool HasArea(const std::array<Vec2, 4>& positions) {
  const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
  const Vec2 diagonal = positions[2] - positions[0];
  // The two halves are summed without their signs, so a mirrored quad counts, and so does one with
  // a corner repeated, as AddSector makes.
  return std::abs(cross(positions[1] - positions[0], diagonal)) +
             std::abs(cross(diagonal, positions[3] - positions[0])) >
         0;
}

std::array<Vec2, 4> Place(const Affine& toScreen, const std::array<DrawList::Corner, 4>& corners) {
  return {toScreen.Apply(corners[0].position), toScreen.Apply(corners[1].position), toScreen.Apply(corners[2].position),
          toScreen.Apply(corners[3].position)};
}

}  // namespace

void DrawList::Clear() {
  _mostVertices = std::max(_mostVertices, _vertices.size());
  _mostBatches = std::max(_mostBatches, _batches.size());
  _mostLayers = std::max(_mostLayers, _layers.size());
  _vertices.clear();
  _batches.clear();
  _layers.clear();
  _coming.clear();
  _comingBand.reset();
  _waitsForGlyphs = false;
  // The lists are empty by now, so Trim can swap their storage away without losing a quad.
  if (++_clears == TrimAfterClears) Trim();
  _isInLayer = false;
  _isAtLayerEdge = false;
  _clipping = {};
}

// A vector grown by doubling holds less than twice its largest size, so lists that stay alike never trim.
void DrawList::Trim() {
  // With a most of 1000, a capacity of 2000 stays and one of 2001 is replaced by 1000. The counts
  // then start again, so an old peak does not hold memory for good.
  const auto trim = [](auto& storage, size_t most) {
    if (storage.capacity() <= 2 * most) return;
    std::remove_reference_t<decltype(storage)>().swap(storage);
    storage.reserve(most);
  };
  trim(_vertices, _mostVertices);
  trim(_batches, _mostBatches);
  trim(_layers, _mostLayers);
  _mostVertices = _mostBatches = _mostLayers = 0;
  _clears = 0;
}

void DrawList::SetLayer(const std::optional<Layer>& layer) {
  // A layer that got no quads is dropped, so those left in the list each cover at least one.
  if (_isInLayer && _layers.back().endQuad == _layers.back().firstQuad) _layers.pop_back();
  _isInLayer = layer.has_value();
  // A layer starts and ends a batch, so that its quads can be drawn apart from the others.
  _isAtLayerEdge = !_batches.empty();
  // The band is as wide as the window and extends the reach by ComingWindows window heights above
  // and below. Without a layer, or with an empty reach, there is none and AddComing gathers
  // nothing.
  _comingBand.reset();
  if (!layer) return;
  if (!layer->reach.IsEmpty()) {
    const float beyond = (layer->window.max.y - layer->window.min.y) * ComingWindows;
    _comingBand =
        Rect{{layer->window.min.x, layer->reach.min.y - beyond}, {layer->window.max.x, layer->reach.max.y + beyond}};
  }
  const size_t quads = _vertices.size() / 4;
  _layers.push_back({.owner = layer->owner,
                     .offset = layer->offset,
                     .window = layer->window,
                     .reach = layer->reach,
                     .firstQuad = quads,
                     .endQuad = quads});
}

// To be called once a quad's four vertices are stored, as the layer's end is taken from their
// number.
void DrawList::Counted() {
  if (_isInLayer) _layers.back().endQuad = _vertices.size() / 4;
}

void DrawList::SetClipping(const Clipping& clipping) {
  _clipping = clipping;
  // Compared with the last batch and not with the last call, so changing the clipping and back
  // with nothing added between does not split a batch.
  _clippingChanged = !_batches.empty() && _batches.back().clipping != clipping;
}

void DrawList::AddQuad(const Affine& toScreen, const std::array<Corner, 4>& corners, const Paint& paint) {
  const Positions positions = Place(toScreen, corners);
  if (paint.color.a <= 0) return;
  // A quad outside the scissor takes no batch or texture slot, but its texture may be noted as
  // coming.
  if (!IsVisible(positions)) return AddComing(positions, paint.texture);
  if (!HasArea(positions)) return;

  // Must come before the vertices are pushed, since a batch started here takes its first quad from
  // how many are stored.
  const float source = ClaimSource(paint.texture);
  const auto color = Premultiply(paint.color, paint.additive);
  const ShineBand& shine = paint.shine;
  for (size_t i = 0; i < corners.size(); ++i) {
    // Measured on the corner before toScreen, so the band moves and turns with the quad. For a
    // normal of length one, -1 and 1 are the band's two edges.
    const float fromShine = (glm::dot(corners[i].position, shine.normal) - shine.offset) / shine.halfWidth;
    _vertices.push_back({positions[i], corners[i].uv, color, source, {paint.greyscale, fromShine, shine.strength}});
  }
  ++_batches.back().quadCount;
  Counted();
}

void DrawList::AddRect(const Affine& toScreen, const Rect& rect, const Rect& uv, const Paint& paint) {
  AddQuad(toScreen, CornersOf(rect, uv), paint);
}

void DrawList::AddSlices(const Affine& toScreen, const Slices& slices, const Rect& visible, const Paint& paint) {
  const auto cellOf = [](const std::array<Vec2, 4>& lines, size_t column, size_t row) {
    return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
  };
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      const Rect cell = cellOf(slices.positions, column, row);
      const Rect part = cell.Intersection(visible);
      if (part.IsEmpty()) continue;

      const Rect uv = cellOf(slices.uvs, column, row);
      const Vec2 uvPerPixel = uv.Size() / cell.Size();
      // The texture is cut in the same proportion as the cell: one from 0 to 10 with uv 0 to 1,
      // visible from 2 on, starts at uv 0.2.
      AddRect(toScreen, part,
              {uv.min + (part.min - cell.min) * uvPerPixel, uv.max - (cell.max - part.max) * uvPerPixel}, paint);
    }
  }
}

void DrawList::AddSector(const Affine& toScreen, const Slices& whole, float fromDegrees, float toDegrees,
                         const Paint& paint) {
  // Each triangle stays within one eighth of the turn, so that it never cuts a corner of the rectangle.
  constexpr float Eighth = 45;
  // Takes a point from -1 to 1 on each axis, with the centre at 0, and mixes the outermost lines
  // only, so the slices' inner lines play no part.
  const auto cornerAt = [&whole](Vec2 fromCenter) {
    const Vec2 share = fromCenter / 2.0f + 0.5f;
    return Corner{glm::mix(whole.positions.front(), whole.positions.back(), share),
                  glm::mix(whole.uvs.front(), whole.uvs.back(), share)};
  };
  // Zero degrees points along positive y and 90 along positive x. Dividing by the larger part
  // pushes the point out to the rectangle's edge, so 45 degrees lands on the corner (1, 1).
  const auto edgeAt = [&cornerAt](float degrees) {
    const Vec2 direction(std::sin(Radians(degrees)), std::cos(Radians(degrees)));
    return cornerAt(direction / std::max(std::abs(direction.x), std::abs(direction.y)));
  };
  for (float from = fromDegrees; from < toDegrees;) {
    // From 30 to 100 degrees this gives 30 to 45, 45 to 90 and 90 to 100. A range that is empty or
    // runs backwards adds nothing.
    const float to = std::min((std::floor(from / Eighth) + 1) * Eighth, toDegrees);
    AddQuad(toScreen, {cornerAt({0, 0}), edgeAt(from), edgeAt(to), edgeAt(to)}, paint);
    from = to;
  }
}

void DrawList::AddSprite(const Affine& toScreen, const Sprite& sprite, const Rect& rect, Color color, bool additive) {
  const Slices whole = Slices::Stretched(sprite, rect);
  AddRect(toScreen, rect, {whole.uvs.front(), whole.uvs.back()},
          {.texture = sprite.texture.get(), .color = color, .additive = additive});
}

void DrawList::AddGlyph(const Affine& toScreen, const GlyphPicture& glyph, Vec2 pen, float size, float grow,
                        Color color) {
  if (!glyph.page || color.a <= 0) return;
  const auto corners = CornersOf({pen + glyph.bounds.min * size, pen + glyph.bounds.max * size}, glyph.uv);
  const Positions positions = Place(toScreen, corners);
  // HasArea also keeps the division by the glyph's height below from meeting zero.
  if (!IsVisible(positions) || !HasArea(positions)) return;

  Batch* batch = &OpenBatch();
  // A batch without a page yet takes this one, so text can share a batch with pictures. A second
  // page needs a new batch.
  if (batch->glyphs && batch->glyphs != glyph.page) batch = &StartBatch();
  batch->glyphs = glyph.page;
  ++batch->quadCount;

  constexpr float FieldTexels = 2 * GlyphAtlas::Spread;
  // Without growth the edge lies at 0.5, the middle of the field, and growing lowers it. The cap
  // keeps it above zero.
  const float edge = 0.5f - std::min(grow / size * GlyphAtlas::TexelsPerEm, LargestGrowth) / FieldTexels;
  const float pixelsPerEm = glm::distance(positions[0], positions[3]) / (glyph.bounds.max.y - glyph.bounds.min.y);
  // How many screen pixels the field's whole range spans, which follows the scale in toScreen.
  const float fieldPixels = pixelsPerEm * FieldTexels / GlyphAtlas::TexelsPerEm;
  const auto packed = Premultiply(color, false);
  for (size_t i = 0; i < corners.size(); ++i) {
    _vertices.push_back({positions[i], corners[i].uv, packed, GlyphSource, {edge, fieldPixels, 0}});
  }
  Counted();
}

// Tests the box around the corners, so a turned quad may pass though it misses the scissor. One
// that only touches its edge does not.
bool DrawList::IsVisible(const Positions& positions) const {
  if (!_clipping.scissor) return true;
  const Vec2 low = glm::min(glm::min(positions[0], positions[1]), glm::min(positions[2], positions[3]));
  const Vec2 high = glm::max(glm::max(positions[0], positions[1]), glm::max(positions[2], positions[3]));
  const Rect& scissor = *_clipping.scissor;
  return low.x < scissor.max.x && low.y < scissor.max.y && high.x > scissor.min.x && high.y > scissor.min.y;
}

void DrawList::AddComing(const Positions& positions, Texture* texture) {
  if (!texture || !_comingBand || std::ranges::find(_coming, texture) != _coming.end()) return;
  const Vec2 low = glm::min(glm::min(positions[0], positions[1]), glm::min(positions[2], positions[3]));
  const Vec2 high = glm::max(glm::max(positions[0], positions[1]), glm::max(positions[2], positions[3]));
  const Rect& band = *_comingBand;
  if (low.x < band.max.x && low.y < band.max.y && high.x > band.min.x && high.y > band.min.y)
    _coming.push_back(texture);
}

DrawList::Batch& DrawList::OpenBatch() {
  const bool hasRoom =
      !_batches.empty() && !_clippingChanged && !_isAtLayerEdge && _batches.back().quadCount < QuadsPerBatch;
  return hasRoom ? _batches.back() : StartBatch();
}

DrawList::Batch& DrawList::StartBatch() {
  // Both reasons for a split are settled by this batch, whichever of them led here.
  _clippingChanged = false;
  _isAtLayerEdge = false;
  return _batches.emplace_back(Batch{.firstQuad = _vertices.size() / 4, .clipping = _clipping});
}

float DrawList::ClaimSource(Texture* texture) {
  // Opened even for a plain quad, because AddQuad counts it in the last batch.
  Batch& batch = OpenBatch();
  if (!texture) return PlainSource;
  for (size_t slot = 0; slot < TexturesPerBatch; ++slot) {
    // Slots fill from the front and are not emptied, so reaching a free one proves that the batch
    // does not have this texture yet.
    if (!batch.textures[slot]) batch.textures[slot] = texture;
    if (batch.textures[slot] == texture) return static_cast<float>(slot);
  }
  StartBatch().textures[0] = texture;
  return 0;
}

}  // namespace Kelvo::Engine
