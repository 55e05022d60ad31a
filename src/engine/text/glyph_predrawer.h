#pragma once

#include <string>
#include <vector>

#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "engine/text/font.h"

namespace Kelvo::Engine {

class Terms;

// Draws the glyphs of the player's texts before a screen asks for them, a few each frame: first the characters of the
// terms that a feature has asked for, in both weights, then those of the language's terms that the screens show most,
// then the Latin letters, digits and punctuation of both weights. A glyph takes up to a millisecond to draw, so a
// screen of new words would otherwise cost a frame of its own. A frame whose screen draws glyphs of its own gets fewer
// here.
class GlyphPredrawer final : public Object {
 public:
  // At most so many new glyphs a frame, those that the screen drew itself included: 2 to 5 ms, which leaves room for
  // the rest of a frame in which a screen opens.
  static constexpr int GlyphsPerFrame = 4;

  // Starts with the terms of the current language, and follows the language from then on. Starting again is harmless.
  void Start();
  // Whether every glyph that it meant to draw has been drawn.
  bool IsDone() const { return _next == _planned.size(); }
  // The characters of these terms come next, in both weights and in every language: for a screen that may open by
  // itself, or from a menu, with more new words than a frame can draw. Keys already asked for, or unknown, add nothing.
  void DrawAheadTerms(const std::vector<std::string>& keys);

 private:
  struct Character {
    FontWeight weight;
    std::string utf8;
  };

  void Plan();
  std::vector<Character> CharactersOf(const std::vector<std::string>& keys) const;
  void DrawSome();
  static size_t DrawnCount();

  Inject<Terms> _terms{this};
  bool _isStarted = false;
  std::vector<std::string> _aheadKeys;
  std::vector<Character> _planned;
  size_t _next = 0;
  // All glyphs drawn when the last frame ended, so that the next can tell how many its screen drew.
  size_t _drawnAtFrameEnd = 0;
};

}  // namespace Kelvo::Engine
