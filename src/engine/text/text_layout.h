#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/geometry.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace Kelvo::Engine {

struct TextFormat {
  FontWeight weight = FontWeight::Black;
  float size = 48;
  // If set, the text shrinks as far as this size to fit its box.
  std::optional<float> minSize;
  // Where the text sits in its box: (0, 0) is bottom left, (1, 1) top right.
  Vec2 alignment{0.5f, 0.5f};
  bool wraps = false;
  bool hasTags = true;
  float lineSpacing = 1;
};

// A visible character or an inline picture; spaces and line breaks have none.
struct PlacedGlyph {
  // The glyph's advance by the height of a capital.
  Rect Bounds() const { return {pen, pen + Vec2(advance, size * Font::CapHeight)}; }

  uint32_t id = 0;
  // On the baseline, from the bottom left corner of the box.
  Vec2 pen{};
  float advance = 0;
  float size = 0;
  std::optional<Color> color;
  std::string sprite;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  // Of the lines as they were broken.
  Vec2 extent{};
  // After shrinking.
  float fontSize = 0;
  int lineCount = 0;
  // Where a next character would go, trailing spaces included.
  Vec2 endPen{};
};

// Shapes, breaks, shrinks and aligns a text. A side of the box that is zero sets no limit. The spans `asWritten` of a
// text with tags are drawn as written.
TextLayout LayOutText(std::string_view text, const TextFormat& format, Vec2 box,
                      std::span<const TextSpan> asWritten = {});

}  // namespace Kelvo::Engine
