#include "engine/text/glyph_predrawer.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "engine/text/rich_text.h"
#include "engine/text/terms.h"

namespace Kelvo::Engine {
namespace {

// With the Latin ones, these fit into one page of the atlas beside what the first screens draw themselves, where all
// 387 characters of the Japanese terms would take a second page.
constexpr size_t MostShownCharacters = 180;

// Adds the characters of the text other than spaces, in order.
void AddCharacters(std::string_view text, std::vector<std::string>& characters) {
  // A character starts at each byte that does not continue the one before.
  for (size_t at = 0; at < text.size();) {
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    if (static_cast<unsigned char>(text[at]) > ' ') characters.emplace_back(text.substr(at, end - at));
    at = end;
  }
}

// The visible characters of a term, markup and spaces left out, in order.
std::vector<std::string> CharactersOfTerm(std::string_view term) {
  const RichText text = RichText::Parse(term, 1);
  std::vector<std::string> characters;
  for (const RichText::Run& run : text.runs) {
    if (run.sprite.empty())
      AddCharacters(std::string_view(text.characters).substr(run.begin, run.end - run.begin), characters);
  }
  return characters;
}

// The characters that the terms show most, most shown first.
std::vector<std::string> MostShownOf(const std::map<std::string, std::string, std::less<>>& terms) {
  // Each term counts one, shared among its characters: the short ones are the titles and buttons that a screen shows
  // at once, the long ones messages that come one at a time.
  std::map<std::string, double, std::less<>> shares;
  for (const auto& [key, term] : terms) {
    const std::vector<std::string> characters = CharactersOfTerm(term);
    for (const std::string& character : characters) shares[character] += 1. / characters.size();
  }
  std::vector<std::pair<std::string, double>> byShare(shares.begin(), shares.end());
  std::ranges::stable_sort(byShare, std::greater{}, &std::pair<std::string, double>::second);
  byShare.resize(std::min(byShare.size(), MostShownCharacters));
  std::vector<std::string> mostShown;
  mostShown.reserve(byShare.size());
  for (auto& [character, share] : byShare) mostShown.push_back(std::move(character));
  return mostShown;
}

}  // namespace

void GlyphPredrawer::Start() {
  if (!std::exchange(_isStarted, true)) {
    GetRuntime().FrameEnding.Subscribe(this, &GlyphPredrawer::DrawSome);
    GetRuntime().WatchDue(*this, [this] { return IsDone() ? std::numeric_limits<double>::infinity() : 0; });
    _terms->LanguageChanged.Subscribe(this, &GlyphPredrawer::Plan);
    _terms->ReadAheadArrived.Subscribe(this, &GlyphPredrawer::PlanAhead);
    _terms->ReadAheadForgotten.Subscribe(this, [this] {
      _aheadCharacters.reset();
      ++_aheadRound;
    });
    _drawingTimeAtFrameEnd = DrawingTime();
    _buildCountAtFrameEnd = _templates->BuildCount();
  }
  Plan();
}

void GlyphPredrawer::Plan() {
  auto [mostShown, isNew] = _mostShown.try_emplace(_terms->Language());
  if (isNew) mostShown->second = MostShownOf(_terms->All());

  // Those worked out ahead for this language come as they are, and those of the terms asked for since after them.
  const std::optional<AheadCharacters> ahead = std::exchange(_aheadCharacters, std::nullopt);
  if (ahead && ahead->language == _terms->Language()) {
    _planned = ahead->characters;
    const std::vector<Character> since = CharactersOf(
        std::vector<std::string>(_aheadKeys.begin() + static_cast<std::ptrdiff_t>(ahead->keys), _aheadKeys.end()));
    _planned.insert(_planned.end(), since.begin(), since.end());
  } else {
    _planned = CharactersOf(_aheadKeys);
  }
  _next = 0;
  for (const std::string& character : mostShown->second) _planned.push_back({FontWeight::Black, character});
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    // Those among the terms' are found drawn, at no cost.
    for (char character = Font::FirstShared; character <= Font::LastShared; ++character) {
      _planned.push_back({weight, std::string(1, character)});
    }
  }
  Planned.Raise();
}

void GlyphPredrawer::PlanAhead(const std::string& language, const std::shared_ptr<const Terms::Table>& terms) {
  if (language != _terms->Language()) WorkOutAhead(language, terms).RunSilent();
}

Task<> GlyphPredrawer::WorkOutAhead(std::string language, std::shared_ptr<const Terms::Table> terms) {
  const bool isMostShownKnown = _mostShown.contains(language);
  struct Worked {
    std::vector<std::string> mostShown;
    AheadCharacters ahead;
  };
  auto worked = std::make_shared<Worked>();
  worked->ahead.language = language;
  worked->ahead.keys = _aheadKeys.size();
  const unsigned round = _aheadRound;
  co_await RunInBackground([terms, worked, isMostShownKnown, keys = _aheadKeys] {
    if (!isMostShownKnown) worked->mostShown = MostShownOf(*terms);
    worked->ahead.characters = CharactersOf(*terms, keys);
  });
  if (!isMostShownKnown) _mostShown.try_emplace(language, std::move(worked->mostShown));
  // Chosen meanwhile, and planned in the press's frame; or let go of with the table, as the page that chooses closed.
  if (language != _terms->Language() && round == _aheadRound) _aheadCharacters = std::move(worked->ahead);
}

void GlyphPredrawer::DrawAheadTerms(const std::vector<std::string>& keys) {
  std::vector<std::string> added;
  for (const std::string& key : keys) {
    if (std::ranges::find(_aheadKeys, key) == _aheadKeys.end()) added.push_back(key);
  }
  _aheadKeys.insert(_aheadKeys.end(), added.begin(), added.end());
  const std::vector<Character> characters = CharactersOf(added);
  ForgetDrawn();
  _planned.insert(_planned.begin(), characters.begin(), characters.end());
}

void GlyphPredrawer::DrawAheadTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> characters;
  for (const std::string& text : texts) AddCharacters(text, characters);
  std::ranges::sort(characters);
  const auto [last, end] = std::ranges::unique(characters);
  characters.erase(last, end);
  std::vector<Character> planned;
  for (const std::string& character : characters) {
    for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) planned.push_back({weight, character});
  }
  ForgetDrawn();
  _planned.insert(_planned.begin(), planned.begin(), planned.end());
}

void GlyphPredrawer::ForgetDrawn() {
  _planned.erase(_planned.begin(), _planned.begin() + static_cast<std::ptrdiff_t>(_next));
  _next = 0;
}

bool GlyphPredrawer::HasDrawnTerms(const std::vector<std::string>& keys) const {
  if (!_isStarted) return true;
  return std::ranges::all_of(CharactersOf(keys), [](const Character& character) {
    Font& font = Font::Get(character.weight);
    return std::ranges::all_of(font.Shape(character.utf8),
                               [&font](const ShapedGlyph& glyph) { return font.HasPicture(glyph.id); });
  });
}

void GlyphPredrawer::DrawAheadForStart(const std::vector<std::string>& keys) {
  DrawAheadTerms(keys);
  for (const std::string& key : keys) {
    if (std::ranges::find(_startKeys, key) == _startKeys.end()) _startKeys.push_back(key);
  }
}

void GlyphPredrawer::DrawStartTermsNow() {
  const std::vector<std::string> keys = std::exchange(_startKeys, {});
  if (!_isStarted) return;
  for (const Character& character : CharactersOf(keys)) Draw(character);
}

std::vector<GlyphPredrawer::Character> GlyphPredrawer::CharactersOf(const std::vector<std::string>& keys) const {
  return CharactersOf(_terms->All(), keys);
}

std::vector<GlyphPredrawer::Character> GlyphPredrawer::CharactersOf(const Terms::Table& terms,
                                                                    std::span<const std::string> keys) {
  std::vector<Character> characters;
  for (const std::string& key : keys) {
    const auto term = terms.find(key);
    if (term == terms.end()) continue;
    for (const std::string& character : CharactersOfTerm(term->second)) {
      for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) characters.push_back({weight, character});
    }
  }
  return characters;
}

std::chrono::nanoseconds GlyphPredrawer::DrawingTime() {
  return Font::Get(FontWeight::Black).DrawingTime() + Font::Get(FontWeight::Bold).DrawingTime();
}

void GlyphPredrawer::DrawSome() {
  const uint64_t buildCount = _templates->BuildCount();
  const bool isOpening = std::exchange(_buildCountAtFrameEnd, buildCount) != buildCount;
  if (_holdsBack && isOpening && _framesHeldBack < MaxFramesHeldBack) {
    ++_framesHeldBack;
    _drawingTimeAtFrameEnd = DrawingTime();
    return;
  }
  _framesHeldBack = 0;
  // What the screen spent on its own glyphs in this frame counts first.
  const auto spent = [this] { return DrawingTime() - _drawingTimeAtFrameEnd; };
  while (!IsDone() && spent() <= _frameBudget) Draw(_planned[_next++]);
  if (IsDone() && _planned.capacity() > 0) {
    // Assigning empty braces would keep the room: they choose the assignment from a list, which keeps it.
    std::vector<Character>().swap(_planned);
    _next = 0;
  }
  _drawingTimeAtFrameEnd = DrawingTime();
}

void GlyphPredrawer::Draw(const Character& character) {
  Font& font = Font::Get(character.weight);
  for (const ShapedGlyph& glyph : font.Shape(character.utf8)) {
    if (!font.HasPicture(glyph.id)) font.Picture(glyph.id);
  }
}

}  // namespace Kelvo::Engine
