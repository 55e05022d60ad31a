#pragma once

#include <string>
#include <vector>

#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "engine/text/font.h"

namespace Kelvo::Engine {

class Terms;

// Draws the glyphs of the player's texts before a screen asks for them, a few each frame: first those characters of
// the language's terms that the screens show most, then the Latin letters, digits and punctuation of both weights. A
// glyph takes up to a millisecond to draw, so a screen of new words would otherwise cost a frame of its own.
class GlyphPredrawer final : public Object {
 public:
  // At most so many new glyphs a frame: 2 to 5 ms, which leaves room for a screen that opens meanwhile.
  static constexpr int GlyphsPerFrame = 4;

  // Starts with the terms of the current language, and follows the language from then on. Starting again is harmless.
  void Start();
  // Whether every glyph that it meant to draw has been drawn.
  bool IsDone() const { return _next == _planned.size(); }

 private:
  struct Character {
    FontWeight weight;
    std::string utf8;
  };

  void Plan();
  void DrawSome();

  Inject<Terms> _terms{this};
  bool _isStarted = false;
  std::vector<Character> _planned;
  size_t _next = 0;
};

}  // namespace Kelvo::Engine
