/*
 * Turns markup into bare characters plus runs, each a byte range with one look. The parser walks
 * the markup once: an opening tag pushes a value on the stack of its kind, a closing tag pops it,
 * and each new run takes the values on top. Spans given as written skip the tag test and go in as
 * characters. Runs follow one another without gaps or overlaps, since each begins where the
 * characters ended so far. Plain text bypasses the parser and becomes a single run.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Kelvo::Engine {
namespace {

constexpr std::string_view ObjectPlaceholder = "\uFFFC";
constexpr float LargestSize = 1000;
constexpr float PixelsPerWorldUnit = 100;

// Pixels, world units with "m" or ems of the current size with "em".
std::optional<float> LengthOf(std::string_view value, float size) {
  // The "em" test comes first, as "em" also ends with "m". At size 40, "0.1em" gives 4 pixels, and
  // "0.05m" gives 5 at any size.
  float unit = 1;
  if (value.ends_with("em")) {
    unit = size;
    value.remove_suffix(2);
  } else if (value.ends_with('m')) {
    unit = PixelsPerWorldUnit;
    value.remove_suffix(1);
  }
  float length = 0;
  // An empty value must be refused by itself: the number reader would stop at its end at once and
  // leave 0, and ApplyTag, which passes "" for a tag of another name, would take that tag for a
  // raise of 0. The test of the end refuses trailing characters, as in "5px".
  if (value.empty() || std::from_chars(value.begin(), value.end(), length).ptr != value.end()) return std::nullopt;
  length *= unit;
  return std::abs(length) <= LargestSize ? std::optional(length) : std::nullopt;
}

std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view prefix) {
  if (!tag.starts_with(prefix)) return std::nullopt;
  tag.remove_prefix(prefix.size());
  // Quotes go only as a pair, so a lone one stays and makes a number or colour fail.
  if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') tag = tag.substr(1, tag.size() - 2);
  return tag;
}

std::optional<Color> ColorOf(std::string_view value) {
  const bool hasAlpha = value.size() == std::string_view("#RRGGBBAA").size();
  if (!value.starts_with('#') || (!hasAlpha && value.size() != std::string_view("#RRGGBB").size())) return std::nullopt;
  uint32_t rgba = 0;
  if (std::from_chars(value.begin() + 1, value.end(), rgba, 16).ptr != value.end()) return std::nullopt;
  // Without alpha the colour is opaque: FF8000 becomes FF8000FF, so that the shifts below fit both
  // forms.
  if (!hasAlpha) rgba = rgba << 8 | 0xFF;
  const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<float> SizeOf(std::string_view value, float base) {
  const bool isPercentage = value.ends_with('%') || value.starts_with('%');
  if (value.ends_with('%'))
    value.remove_suffix(1);
  else if (value.starts_with('%'))
    value.remove_prefix(1);
  float size = 0;
  // An empty value passes this test with the size still 0, and is refused by the range below.
  if (std::from_chars(value.begin(), value.end(), size).ptr != value.end()) return std::nullopt;
  if (isPercentage) size *= base / 100;
  return size > 0 && size <= LargestSize ? std::optional(size) : std::nullopt;
}

class Parser {
 public:
  explicit Parser(float size) : _sizes{size} {}

  // Callable on a temporary only, as the result is moved out at the end.
  RichText Parse(std::string_view markup, std::span<const TextSpan> asWritten) && {
    size_t at = 0;
    auto span = asWritten.begin();
    // A span and the text on either side of it are shaped as one where they look the same.
    bool joins = false;
    while (at < markup.size()) {
      if (span != asWritten.end() && span->begin <= at) {
        const size_t end = std::min(span->end, markup.size());
        if (end > at) Join(markup.substr(at, end - at));
        // A span that ends before the current place must not move it back, or text would be read
        // twice.
        at = std::max(at, end);
        ++span;
        joins = true;
        continue;
      }
      // A tag ends before the next span that is as written.
      const size_t until = span != asWritten.end() ? std::min(span->begin, markup.size()) : markup.size();
      const std::string_view rest = markup.substr(at, until - at);
      const size_t close = rest.starts_with('<') ? rest.find('>') : std::string_view::npos;
      // A tag that is not known falls through and is kept as characters, its brackets included.
      if (close != std::string_view::npos && ApplyTag(rest.substr(1, close - 1))) {
        at += close + 1;
        joins = false;
        continue;
      }
      // The search starts after the first character, so a "<" that opens no tag is taken as text
      // and the loop moves on. "a < b<br>" gives "a ", then "< b", then the line break.
      const std::string_view literal = rest.substr(0, rest.find('<', 1));
      joins ? Join(literal) : Append(literal);
      joins = false;
      at += literal.size();
    }
    return std::move(_text);
  }

 private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "br") {
      Append("\n");
    } else if (tag == "/color") {
      // The bottom entry is the text's own look and stays, so the top can be read at any time. A
      // closing tag too many is taken out without effect.
      if (_colors.size() > 1) _colors.pop_back();
    } else if (tag == "/size") {
      if (_sizes.size() > 1) _sizes.pop_back();
    } else if (tag == "/voffset") {
      if (_raises.size() > 1) _raises.pop_back();
    } else if (const auto raise = LengthOf(ValueOf(tag, "voffset=").value_or(""), _sizes.back())) {
      // Lengths in ems follow the size in force here, and a raise replaces the one around it
      // rather than adding to it.
      _raises.push_back(*raise);
    } else if (const auto space = LengthOf(ValueOf(tag, "space=").value_or(""), _sizes.back()); space && *space > 0) {
      // The blank gives the run a byte of its own to stand for in the characters, while its width
      // comes from the run's space.
      Append(" ", {}, *space);
    } else if (const auto name = ValueOf(tag, "sprite name="); name && !name->empty()) {
      Append(ObjectPlaceholder, *name);
    } else if (const auto color = ColorOf(ValueOf(tag, "color=").value_or(""))) {
      _colors.push_back(color);
    } else if (const auto size = SizeOf(ValueOf(tag, "size=").value_or(""), _sizes.front())) {
      // Percentages refer to the bottom size, so they do not compound: at size 40, 80% is 32 even
      // inside another size tag.
      _sizes.push_back(*size);
    } else {
      return false;
    }
    return true;
  }

  void Append(std::string_view characters, std::string_view sprite = {}, float space = 0) {
    const size_t begin = _text.characters.size();
    _text.characters += characters;
    _text.runs.push_back(
        {begin, _text.characters.size(), _sizes.back(), _colors.back(), std::string(sprite), _raises.back(), space});
  }

  // Goes on in the run before when that one is characters of the same look.
  void Join(std::string_view characters) {
    if (!_text.runs.empty()) {
      RichText::Run& last = _text.runs.back();
      // Pictures and spaces are laid out as one glyph each, so characters added to such a run
      // would not be drawn.
      if (last.sprite.empty() && last.space == 0 && last.size == _sizes.back() && last.color == _colors.back() &&
          last.raise == _raises.back()) {
        _text.characters += characters;
        last.end = _text.characters.size();
        return;
      }
    }
    Append(characters);
  }

  RichText _text;
  std::vector<float> _sizes;
  std::vector<std::optional<Color>> _colors{std::nullopt};
  std::vector<float> _raises{0};
};

}  // namespace

RichText RichText::Parse(std::string_view markup, float size, std::span<const TextSpan> asWritten) {
  return Parser(size).Parse(markup, asWritten);
}

RichText RichText::Plain(std::string_view text, float size) {
  // Even an empty text gets its one run here, where parsing an empty markup gives none.
  return {.characters = std::string(text), .runs = {{.end = text.size(), .size = size}}};
}

}  // namespace Kelvo::Engine
