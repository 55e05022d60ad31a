#include "engine/text/glyph_predrawer.h"

#include <algorithm>
#include <map>

#include "engine/runtime/runtime.h"
#include "engine/text/rich_text.h"
#include "engine/text/terms.h"

namespace Kelvo::Engine {
namespace {

constexpr char FirstPrintable = '!';
constexpr char LastPrintable = '~';
// Nine in ten of the characters that the Japanese terms show are among their 200 most used. With the Latin ones
// these fit into one page of the atlas beside what the texts draw themselves, where all of them would take another.
constexpr size_t MostUsedCharacters = 200;

}  // namespace

void GlyphPredrawer::Start() {
  if (!std::exchange(_isStarted, true)) {
    GetRuntime().FrameEnding.Subscribe(this, &GlyphPredrawer::DrawSome);
    _terms->LanguageChanged.Subscribe(this, &GlyphPredrawer::Plan);
  }
  Plan();
}

void GlyphPredrawer::Plan() {
  // A character starts at each byte that does not continue the one before.
  std::map<std::string, int, std::less<>> uses;
  for (const auto& [key, term] : _terms->All()) {
    const RichText text = RichText::Parse(term, 1);
    for (const RichText::Run& run : text.runs) {
      if (!run.sprite.empty()) continue;
      for (size_t at = run.begin; at < run.end;) {
        size_t end = at + 1;
        while (end < run.end && (static_cast<unsigned char>(text.characters[end]) & 0xC0) == 0x80) ++end;
        if (static_cast<unsigned char>(text.characters[at]) > ' ') ++uses[text.characters.substr(at, end - at)];
        at = end;
      }
    }
  }
  std::vector<std::pair<std::string, int>> mostUsed(uses.begin(), uses.end());
  std::ranges::stable_sort(mostUsed, std::greater{}, &std::pair<std::string, int>::second);
  mostUsed.resize(std::min(mostUsed.size(), MostUsedCharacters));

  _planned.clear();
  _next = 0;
  for (const auto& [character, count] : mostUsed) _planned.push_back({FontWeight::Black, character});
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    // Those among the terms' are found drawn, at no cost.
    for (char character = FirstPrintable; character <= LastPrintable; ++character) {
      _planned.push_back({weight, std::string(1, character)});
    }
  }
}

void GlyphPredrawer::DrawSome() {
  int drawn = 0;
  for (; !IsDone(); ++_next) {
    Font& font = Font::Get(_planned[_next].weight);
    for (const ShapedGlyph& glyph : font.Shape(_planned[_next].utf8)) {
      if (font.HasPicture(glyph.id)) continue;
      if (drawn == GlyphsPerFrame) return;
      font.Picture(glyph.id);
      ++drawn;
    }
  }
}

}  // namespace Kelvo::Engine
