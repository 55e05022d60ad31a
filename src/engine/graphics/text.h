#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/graphic.h"
#include "engine/text/rich_text.h"

namespace Kelvo::Engine {

struct TextLayout;

// A text in the node's rectangle; a side that is 0 sets no limit. It understands <br>, <color=#rrggbb>, <size=n> and
// <sprite name=Coin>.
//
// Attributes: text or term, font-size, min-font-size (shrinks to fit), weight (Black, Bold), align (a place), wrap,
// line-spacing, tags, argument-tags (false draws a term's arguments as written), color, outline (pixels),
// outline-color, shadow (pixels down).
class Text final : public Graphic {
 public:
  Text();
  ~Text() override;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  // Shows a term with "{0}", "{1}", ... filled in, and follows the language until the next `SetText`.
  template <class... Args>
  void SetTerm(std::string key, const Args&... args) {
    BindTerm(std::move(key), {fmt::to_string(args)...});
  }
  // Empty for a plain text.
  const std::string& TermKey() const { return _termKey; }

  float FontSize() const;
  void SetFontSize(float size);
  // Takes over the attributes of a style from Styles.xml.
  void SetStyle(std::string_view name);

  // Of the text as it is broken into lines now.
  Vec2 PreferredSize() override;
  // Where a next character would stand on the baseline, in the node's space.
  Vec2 EndPosition();

  // The visible characters, for effects that move them one by one. Setting the text resets their transforms.
  int GlyphCount();
  // In the node's space, before the glyph's transform.
  Rect GlyphBounds(int index);
  void SetGlyphTransform(int index, const Affine& transform);

  void Draw(DrawList& list, const DrawState& state) override;

 private:
  struct State;

  void Configure(const Attributes& attributes) override;
  void BindTerm(std::string key, std::vector<std::string> arguments);
  void ApplyStyle(const Attributes& attributes);
  void ShowTerm();
  void Show(std::string text, std::vector<TextSpan> asWritten = {});
  const TextLayout& Layout();
  // A text that moves with a list draws its new glyphs at once (`isMoving`), so that the list goes on moving.
  void FindInks(bool isMoving);

  std::string _text;
  std::string _termKey;
  std::unique_ptr<State> _state;
};

}  // namespace Kelvo::Engine
