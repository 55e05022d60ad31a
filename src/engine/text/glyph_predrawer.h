#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "engine/text/font.h"
#include "engine/text/terms.h"

namespace Kelvo::Engine {

class Templates;

// Draws the glyphs of the player's texts before a screen asks for them, a few each frame: first the characters of the
// terms that a feature has asked for, in both weights, then those of the language's terms that the screens show most,
// then the Latin letters, digits and punctuation of both weights. A glyph takes up to a millisecond to draw, so a
// screen of new words would otherwise cost a frame of its own. A frame whose screen draws glyphs of its own gets less
// time here, and one that builds a screen none at all.
class GlyphPredrawer final : public Object {
 public:
  // The time that a frame may spend on new glyphs, those that the screen drew itself included; the glyph that crosses
  // it is the frame's last. A Latin letter takes 0.4 to 0.6 ms and a Japanese character up to 1.2 ms, so a frame
  // spends at most about 2.5 ms, which leaves room for the rest of a frame in which a screen opens.
  static constexpr std::chrono::microseconds FrameBudget{1300};
  // A frame that builds from a template, as one in which a scene or popup opens, draws no glyphs ahead, since its
  // screen's own first frame takes most of the time; but after this many such frames in a row the next one draws as
  // any other, so that a screen that waits for its words still gets them while others keep opening.
  static constexpr int MaxFramesHeldBack = 3;

  // Starts with the terms of the current language, and follows the language from then on. Starting again is harmless.
  void Start();
  // Whether every glyph that it meant to draw has been drawn.
  bool IsDone() const { return _next == _planned.size(); }
  // How many characters its plan holds, drawn or not. Those drawn are let go as more are asked for, and the whole plan
  // once it is done, so that a list or shop that asks again and again for its texts does not grow it for the session.
  size_t PlanSize() const { return _planned.size(); }
  // The characters that its plan has room for in memory: none once it is done.
  size_t PlanCapacity() const { return _planned.capacity(); }
  // Whether it holds the characters of a language worked out ahead, for the plan if that language is chosen.
  bool HasWorkedOutAhead() const { return _aheadCharacters.has_value(); }
  // The characters of these terms come next, in both weights and in every language: for a screen that may open by
  // itself, or from a menu, with more new words than a frame can draw. Keys already asked for, or unknown, add nothing.
  void DrawAheadTerms(const std::vector<std::string>& keys);
  // The characters of texts that no term holds, such as other players' names, come next, in both weights: for a list
  // that brings them in as it scrolls. They are read as plain text, and are not drawn again for another language.
  void DrawAheadTexts(const std::vector<std::string>& texts);
  // Raised once the plan is made anew, as when the language changes: the texts asked for before are not in it, and a
  // screen whose texts come from terms asks for them again, as they now read.
  Event<> Planned;
  // Whether the characters of these terms are drawn in both weights, as for a screen that waits for them; so too while
  // it is not started, since nothing would draw them then.
  bool HasDrawnTerms(const std::vector<std::string>& keys) const;
  // The terms of a screen that shows as the start ends, or opens by itself right after: they come next, as with
  // `DrawAheadTerms`, and what is left of them when the splash is about to go is drawn at once by `DrawStartTermsNow`.
  void DrawAheadForStart(const std::vector<std::string>& keys);
  bool HasDrawnStartTerms() const { return HasDrawnTerms(_startKeys); }
  // Draws what is left of the start's terms in both weights at once, whatever it takes, and forgets them: in a frame
  // that the still splash covers, as the start ends. Nothing while it is not started.
  void DrawStartTermsNow();
  // A frame's time in place of `FrameBudget`, as while a screen that stands still shows; with none, as in tests, a
  // frame draws one glyph, or none after its screen's.
  void SetFrameBudget(std::chrono::nanoseconds budget) { _frameBudget = budget; }
  // Whether a frame that builds from a template holds back, as it does unless told otherwise: not while a screen that
  // stands still hides what is built behind it.
  void SetHoldsBack(bool holdsBack) { _holdsBack = holdsBack; }

 private:
  struct Character {
    FontWeight weight;
    std::string utf8;
  };

  void Plan();
  // Works out the plan of a language that the player may choose next on a worker, from its table read ahead.
  void PlanAhead(const std::string& language, const std::shared_ptr<const Terms::Table>& terms);
  Task<> WorkOutAhead(std::string language, std::shared_ptr<const Terms::Table> terms);
  std::vector<Character> CharactersOf(const std::vector<std::string>& keys) const;
  static std::vector<Character> CharactersOf(const Terms::Table& terms, std::span<const std::string> keys);
  void DrawSome();
  // Lets go of the characters drawn so far, so that those asked for next come first.
  void ForgetDrawn();
  static void Draw(const Character& character);
  static std::chrono::nanoseconds DrawingTime();

  Inject<Terms> _terms{this};
  Inject<Templates> _templates{this};
  bool _isStarted = false;
  std::vector<std::string> _aheadKeys;
  std::vector<std::string> _startKeys;
  // The characters that each language's terms show most, most shown first, found once: reading every term of the
  // language again took a millisecond of the frame in which the player chose it.
  std::map<std::string, std::vector<std::string>, std::less<>> _mostShown;
  // The characters of the first of the terms asked for, in a language worked out ahead, for its plan to take.
  struct AheadCharacters {
    std::string language;
    size_t keys = 0;
    std::vector<Character> characters;
  };
  std::optional<AheadCharacters> _aheadCharacters;
  // Counts the times that the terms let go of what they read ahead, so that a working-out that ends after it is
  // dropped.
  unsigned _aheadRound = 0;
  std::vector<Character> _planned;
  size_t _next = 0;
  std::chrono::nanoseconds _frameBudget = FrameBudget;
  // The time that all glyphs had taken when the last frame ended, so that the next can tell what its screen spent.
  std::chrono::nanoseconds _drawingTimeAtFrameEnd{};
  bool _holdsBack = true;
  // The templates' count of builds when the last frame ended, and how many frames in a row have held back since.
  uint64_t _buildCountAtFrameEnd = 0;
  int _framesHeldBack = 0;
};

}  // namespace Kelvo::Engine
