#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

// Bytes `begin` up to `end` of a text.
struct TextSpan {
  bool operator==(const TextSpan&) const = default;

  size_t begin = 0;
  size_t end = 0;
};

// A text with its tags taken out, cut into runs of one look.
struct RichText {
  struct Run {
    size_t begin = 0;
    size_t end = 0;
    float size = 0;
    std::optional<Color> color;
    // If set, the run is one placeholder character that stands for this picture.
    std::string sprite;
    // Pixels that the run is raised above the baseline.
    float raise = 0;
    // If above 0, the run is one blank this many pixels wide.
    float space = 0;
  };

  // Knows <br>, <color=#RRGGBB[AA]>, <size=40>, <size=80%> or <size=%80>, <voffset=5>, <voffset=0.05m> (world units) or
  // <voffset=0.1em> up to </voffset>, <space=7> (pixels) and <sprite name=Coin>; values may be quoted. Anything else
  // stays as it was written, and so do the spans `asWritten` (in order, apart), such as a name filled into a term.
  static RichText Parse(std::string_view markup, float size, std::span<const TextSpan> asWritten = {});
  // For what players typed, where a tag must not act.
  static RichText Plain(std::string_view text, float size);

  std::string characters;
  std::vector<Run> runs;
};

}  // namespace Kelvo::Engine
