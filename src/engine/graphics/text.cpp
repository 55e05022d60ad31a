#include "engine/graphics/text.h"

#include <fmt/args.h>

#include "engine/graphics/draw_list.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "engine/text/text_layout.h"

namespace Kelvo::Engine {
namespace {

const ViewRegistration<Text> Registration;

constexpr Color DefaultOutlineColor = Color::Rgb(0x26305C);
constexpr float DefaultShadowPerOutline = 0.5f;
constexpr float InlineSpriteEms = 1.15f;

struct FilledTerm {
  std::string text;
  // Where each argument went.
  std::vector<TextSpan> arguments;
};

// A term whose placeholders do not match its arguments is shown as it stands.
FilledTerm FillIn(const std::string& pattern, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {pattern, {}};
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const std::string& argument : arguments) store.push_back(argument);
  // Each placeholder is formatted on its own, to know where its argument lands.
  FilledTerm filled;
  int nextIndex = 0;
  try {
    for (size_t at = 0; at < pattern.size();) {
      const size_t brace = pattern.find_first_of("{}", at);
      filled.text.append(pattern, at, brace == std::string::npos ? std::string::npos : brace - at);
      if (brace == std::string::npos) break;
      if (brace + 1 < pattern.size() && pattern[brace + 1] == pattern[brace]) {
        filled.text += pattern[brace];
        at = brace + 2;
        continue;
      }
      const size_t close = pattern.find('}', brace);
      if (pattern[brace] == '}' || close == std::string::npos) return {pattern, {}};
      std::string field = pattern.substr(brace, close + 1 - brace);
      if (field[1] == '}' || field[1] == ':') field.insert(1, std::to_string(nextIndex++));
      const size_t begin = filled.text.size();
      filled.text += fmt::vformat(field, store);
      filled.arguments.push_back({begin, filled.text.size()});
      at = close + 1;
    }
  } catch (const fmt::format_error&) {
    return {pattern, {}};
  }
  return filled;
}

Rect InlineSpriteRect(const PlacedGlyph& glyph, const Sprite& sprite) {
  const Vec2 half = sprite.size / std::max(sprite.size.x, sprite.size.y) * glyph.size * InlineSpriteEms / 2.f;
  return {glyph.Bounds().Center() - half, glyph.Bounds().Center() + half};
}

}  // namespace

struct Text::State {
  // What a glyph of the layout is drawn with: a picture of the font, or a sprite.
  struct Ink {
    const GlyphPicture* picture = nullptr;
    Sprite sprite;
  };

  TextFormat format;
  float outline = 0;
  float shadow = 0;
  Color outlineColor = DefaultOutlineColor;

  std::vector<std::string> termArguments;
  bool followsLanguage = false;
  // Off for a term whose arguments come from outside, such as another player's name.
  bool argumentTags = true;
  // Of `_text`.
  std::vector<TextSpan> asWritten;

  TextLayout layout;
  // The box that `layout` was made for; nothing while it is out of date.
  std::optional<Vec2> box;
  // Filled when the layout is first drawn, and again once the fonts have let their pictures go. The pictures that it
  // points to are valid only while `inksGeneration` is the fonts' generation: whatever reads them outside `Draw`
  // finds them again first.
  std::vector<Ink> inks;
  uint64_t inksGeneration = 0;
  // Some glyphs were asked for and are not drawn yet (Font::DrawsWhenAsked): each draw looks for them again.
  bool lacksInks = false;
  // Only as long as the last glyph that has one.
  std::vector<Affine> transforms;
};

Text::Text() : _state(std::make_unique<State>()) {}

Text::~Text() = default;

void Text::Configure(const Attributes& attributes) {
  ApplyStyle(attributes);
  SetText(attributes.GetText("text"));
  if (std::string term = attributes.GetText("term"); !term.empty()) BindTerm(std::move(term), {});
}

void Text::ApplyStyle(const Attributes& attributes) {
  Graphic::Configure(attributes);
  TextFormat& format = _state->format;
  format.size = attributes.GetFloat("font-size", format.size);
  if (format.size <= 0) attributes.Fail("font-size must be above 0");
  if (attributes.Has("min-font-size")) format.minSize = attributes.GetFloat("min-font-size");
  format.weight = attributes.GetEnum("weight", format.weight);
  format.alignment = attributes.GetPlace("align", format.alignment);
  format.wraps = attributes.GetBool("wrap", format.wraps);
  format.hasTags = attributes.GetBool("tags", format.hasTags);
  _state->argumentTags = attributes.GetBool("argument-tags", _state->argumentTags);
  format.lineSpacing = attributes.GetFloat("line-spacing", format.lineSpacing);
  _state->box.reset();

  if (attributes.Has("outline")) {
    _state->outline = attributes.GetFloat("outline");
    _state->shadow = _state->outline * DefaultShadowPerOutline;
  }
  _state->shadow = attributes.GetFloat("shadow", _state->shadow);
  _state->outlineColor = attributes.GetColor("outline-color", _state->outlineColor);
}

void Text::SetStyle(std::string_view name) {
  if (IsAlive()) ApplyStyle(GetScope().Resolve<Templates>().GetStyle(name));
}

void Text::SetText(std::string text) {
  _termKey.clear();
  Show(std::move(text));
}

void Text::BindTerm(std::string key, std::vector<std::string> arguments) {
  if (!IsAlive()) return;
  _termKey = std::move(key);
  _state->termArguments = std::move(arguments);
  if (!std::exchange(_state->followsLanguage, true)) {
    GetScope().Resolve<Terms>().LanguageChanged.Subscribe(this, &Text::ShowTerm);
  }
  ShowTerm();
}

void Text::ShowTerm() {
  if (_termKey.empty()) return;
  FilledTerm filled = FillIn(GetScope().Resolve<Terms>().Get(_termKey), _state->termArguments);
  if (_state->argumentTags) filled.arguments.clear();
  Show(std::move(filled.text), std::move(filled.arguments));
}

void Text::Show(std::string text, std::vector<TextSpan> asWritten) {
  _state->transforms.clear();
  if (text == _text && asWritten == _state->asWritten) return;
  _text = std::move(text);
  _state->asWritten = std::move(asWritten);
  _state->box.reset();
}

float Text::FontSize() const { return _state->format.size; }

void Text::SetFontSize(float size) {
  _state->format.size = std::max(size, 1.f);
  _state->box.reset();
}

const TextLayout& Text::Layout() {
  const Vec2 box = GetNode().Size();
  if (_state->box != box) {
    _state->layout = LayOutText(_text, _state->format, box, _state->asWritten);
    _state->box = box;
    _state->inks.clear();
  }
  return _state->layout;
}

Vec2 Text::PreferredSize() { return Layout().extent; }

Vec2 Text::EndPosition() { return GetNode().LocalRect().min + Layout().endPen; }

int Text::GlyphCount() { return static_cast<int>(Layout().glyphs.size()); }

Rect Text::GlyphBounds(int index) {
  return Affine{.origin = GetNode().LocalRect().min}.Apply(Layout().glyphs.at(index).Bounds());
}

void Text::SetGlyphTransform(int index, const Affine& transform) {
  if (index < 0 || index >= GlyphCount()) return;
  if (index >= std::ssize(_state->transforms)) _state->transforms.resize(index + 1);
  _state->transforms[index] = transform;
}

void Text::FindInks(bool isMoving) {
  Font& font = Font::Get(_state->format.weight);
  _state->inks.clear();
  _state->inksGeneration = Font::PicturesGeneration();
  _state->lacksInks = false;
  for (const PlacedGlyph& glyph : _state->layout.glyphs) {
    State::Ink& ink = _state->inks.emplace_back();
    if (glyph.sprite.empty()) {
      ink.picture = isMoving ? &font.Picture(glyph.id) : font.PictureOrAsk(glyph.id);
      _state->lacksInks = _state->lacksInks || !ink.picture;
    } else {
      ink.sprite = GetScope().Resolve<Templates>().FindSprite(glyph.sprite);
    }
  }
}

void Text::Draw(DrawList& list, const DrawState& state) {
  const std::vector<PlacedGlyph>& glyphs = Layout().glyphs;
  // A held frame would stop a dragged list for its new rows' words, a few glyphs a row, which cost less than the frame
  // that stops it: those are drawn in the frame that brings them in.
  if (_state->inks.empty() || _state->lacksInks || _state->inksGeneration != Font::PicturesGeneration()) {
    FindInks(state.scrolled && state.scrolled->IsMoving());
  }
  // What is not drawn yet is left out, and the frame is held for it.
  if (_state->lacksInks) list.WaitForGlyphs();

  const Affine& toScreen = GetNode().WorldTransform();
  const Affine boxToNode{.origin = GetNode().LocalRect().min};
  const Affine boxToScreen = toScreen * boxToNode;
  const auto placeOf = [&](size_t index) {
    return index < _state->transforms.size() ? toScreen * _state->transforms[index] * boxToNode : boxToScreen;
  };
  const float alpha = std::clamp(Alpha(), 0.f, 1.f) * state.alpha;

  // All outlines lie under all letters. They would darken a fading letter from behind, so they fade sooner.
  const Color outlineColor = _state->outlineColor * Color{.a = alpha * alpha};
  const auto addOutlines = [&](float drop) {
    for (size_t index = 0; index < glyphs.size(); ++index) {
      const PlacedGlyph& glyph = glyphs[index];
      const float scale = glyph.size / _state->format.size;
      if (const GlyphPicture* picture = _state->inks[index].picture) {
        list.AddGlyph(placeOf(index), *picture, glyph.pen - Vec2(0, drop * scale), glyph.size, _state->outline * scale,
                      outlineColor);
      }
    }
  };
  if (_state->shadow != 0) addOutlines(_state->shadow);
  if (_state->outline > 0) addOutlines(0);

  for (size_t index = 0; index < glyphs.size(); ++index) {
    const PlacedGlyph& glyph = glyphs[index];
    const auto& [picture, sprite] = _state->inks[index];
    if (picture) {
      const Color color = glyph.color.value_or(GetColor().WithAlpha(1)) * Color{.a = alpha};
      list.AddGlyph(placeOf(index), *picture, glyph.pen, glyph.size, 0, color);
    } else if (sprite) {
      list.AddSprite(placeOf(index), sprite, InlineSpriteRect(glyph, sprite), {.a = alpha});
    }
  }
}

}  // namespace Kelvo::Engine
