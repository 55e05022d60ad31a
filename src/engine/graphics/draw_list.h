#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/slices.h"
#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

struct GlyphPage;
struct GlyphPicture;

// A bright band across a picture: where dot(position, normal) is within halfWidth of offset.
struct ShineBand {
  Vec2 normal{1, 0};
  float offset = 0;
  float halfWidth = 1;
  // 0 is no band.
  float strength = 0;
};

struct Paint {
  // Null paints plain colour. It must outlive the drawing of the list.
  Texture* texture = nullptr;
  Color color;
  float greyscale = 0;
  bool additive = false;
  ShineBand shine;
};

// What is drawn shows only where this sprite is opaque.
struct ShapeMask {
  Texture* texture = nullptr;
  Slices slices;
  // The axes and the origin of the transform from the screen to the slices.
  std::array<Vec2, 3> screenToLocal{};

  bool operator==(const ShapeMask&) const = default;
};

struct Clipping {
  // On the virtual screen.
  std::optional<Rect> scissor;
  std::optional<ShapeMask> shape;
  // Where the quads show, if that is less than the scissor: a scrolled layer's quads are listed up to a scissor beyond
  // its window, so that a renderer can draw ahead what the scroll will bring in (see DrawList::Layer).
  std::optional<Rect> shown;

  bool operator==(const Clipping&) const = default;
};

// One frame's quads from back to front, in as few batches as their textures and clipping allow. It knows no graphics
// library, and keeps its memory from frame to frame; but what a busy screen grew it to goes back once the lists of
// `TrimAfterClears` clearings in a row have needed less than half of it.
class DrawList {
 public:
  static constexpr int TrimAfterClears = 300;
  // With the glyph page and the mask, these fill the eight texture units that every device has.
  static constexpr size_t TexturesPerBatch = 6;
  static constexpr size_t QuadsPerBatch = 65536 / 4;
  // The values of Vertex::source beside a batch's texture slots.
  static constexpr float PlainSource = -1;
  static constexpr float GlyphSource = TexturesPerBatch;
  // How many of its window's heights beyond a scrolled layer's reach its quads are still looked at for the textures
  // that they draw with (Coming).
  static constexpr float ComingWindows = 1;

  struct Corner {
    Vec2 position{};
    Vec2 uv{};
  };

  struct Vertex {
    // On the virtual screen.
    Vec2 position;
    Vec2 uv;
    // Premultiplied; light that is only added has no alpha.
    std::array<uint8_t, 4> color;
    float source;
    // A picture's greyscale, distance from the shine in half widths and shine strength; or the field value at a glyph's
    // edge and the screen pixels that one unit of the field spans.
    std::array<float, 3> effect;

    bool operator==(const Vertex&) const = default;
  };

  // One draw call.
  struct Batch {
    size_t firstQuad = 0;
    size_t quadCount = 0;
    std::array<Texture*, TexturesPerBatch> textures{};
    const GlyphPage* glyphs = nullptr;
    Clipping clipping;

    bool operator==(const Batch&) const = default;
  };

  // Quads that move together inside a window, as a scrolled list's content does. A renderer may keep what they draw
  // as one picture and, while they only move by whole pixels, draw afresh only the part that the move brings in.
  struct Layer {
    // Whatever names the layer from frame to frame.
    const void* owner = nullptr;
    // Where it has moved to, on the virtual screen.
    Vec2 offset{0, 0};
    // On the virtual screen; its quads draw nothing outside it.
    Rect window;
    // How far beyond the window, above and below, its quads are listed: there they show nothing yet, but may be drawn
    // into a picture ahead of the move that brings them in. Empty for a layer listed only within its window.
    Rect reach;
    size_t firstQuad = 0;
    size_t endQuad = 0;
  };

  void Clear();
  // For everything added from now on.
  void SetClipping(const Clipping& clipping);
  // For everything added from now on: the layer that it belongs to, or none.
  void SetLayer(const std::optional<Layer>& layer);

  // The corners go round the quad; a triangle repeats its last.
  void AddQuad(const Affine& toScreen, const std::array<Corner, 4>& corners, const Paint& paint);
  // `uv.min` is the texture's point at `rect.min`.
  void AddRect(const Affine& toScreen, const Rect& rect, const Rect& uv, const Paint& paint);
  // Only the part inside `visible`.
  void AddSlices(const Affine& toScreen, const Slices& slices, const Rect& visible, const Paint& paint);
  // A slice of a pie, clockwise from the top.
  void AddSector(const Affine& toScreen, const Slices& whole, float fromDegrees, float toDegrees, const Paint& paint);
  // The whole sprite, stretched over the rectangle.
  void AddSprite(const Affine& toScreen, const Sprite& sprite, const Rect& rect, Color color, bool additive = false);
  // `grow` thickens the glyph by that many pixels all round, which makes an outline.
  void AddGlyph(const Affine& toScreen, const GlyphPicture& glyph, Vec2 pen, float size, float grow, Color color);

  // Four to a quad.
  std::span<const Vertex> Vertices() const { return _vertices; }
  std::span<const Batch> Batches() const { return _batches; }
  // In the order of their quads; the last may hold none yet.
  std::span<const Layer> Layers() const { return _layers; }
  // The textures that quads of a scrolled layer draw with beyond its reach, within ComingWindows of it, each once: they
  // are not listed, but a scroll may bring them in soon, so a renderer can have them ready before a frame draws them.
  std::span<Texture* const> Coming() const { return _coming; }
  // A text of the list left out glyphs that are not drawn yet (Font::DrawsWhenAsked): a renderer that holds frames for
  // their pictures holds this one too, and shows the frame before until they are drawn.
  void WaitForGlyphs() { _waitsForGlyphs = true; }
  bool WaitsForGlyphs() const { return _waitsForGlyphs; }

 private:
  using Positions = std::array<Vec2, 4>;

  bool IsVisible(const Positions& positions) const;
  void AddComing(const Positions& positions, Texture* texture);
  Batch& OpenBatch();
  Batch& StartBatch();
  float ClaimSource(Texture* texture);
  void Counted();
  void Trim();

  std::vector<Vertex> _vertices;
  std::vector<Batch> _batches;
  std::vector<Layer> _layers;
  // The most that the lists since the last trim held, and how many clearings that was.
  size_t _mostVertices = 0;
  size_t _mostBatches = 0;
  size_t _mostLayers = 0;
  int _clears = 0;
  bool _isInLayer = false;
  bool _isAtLayerEdge = false;
  Clipping _clipping;
  bool _clippingChanged = false;
  std::optional<Rect> _comingBand;
  std::vector<Texture*> _coming;
  bool _waitsForGlyphs = false;
};

}  // namespace Kelvo::Engine
