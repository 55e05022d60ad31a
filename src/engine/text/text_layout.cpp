/*
 * Breaks a text into lines, shrinks it to fit its box and places its glyphs. The runs of the text
 * are shaped once into items, measured in pixels before shrinking. Trying a scale then means
 * breaking the same items again in a box enlarged by its inverse, and the scale is applied to
 * positions and sizes at the very end. Items point into the rich text they came from, which must
 * outlive them. In the layout y grows upwards, so lines are placed from the top down by
 * subtracting their heights.
 */
#include "engine/text/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/text/rich_text.h"

namespace Kelvo::Engine {
namespace {

constexpr float SpriteAdvance = 1.25f;  // ems
// Each step halves the range of scales. From size 40 down to 20 the range is 0.5, and eight steps
// leave about 0.002, less than a tenth of a pixel of size.
constexpr int ShrinkSteps = 8;
// A box made exactly as wide as its text must hold it in spite of rounding.
constexpr float Tolerance = 0.01f;
constexpr float Unlimited = std::numeric_limits<float>::infinity();
constexpr std::array<std::string_view, 4> ClauseMarks{"、", "。", "！", "？"};

// Lengths below are pixels before shrinking.
struct Item {
  const RichText::Run* run = nullptr;
  // Its advance and offset are in ems of the run, unlike the advance below.
  ShapedGlyph glyph;
  float advance = 0;
  // A blank draws nothing and may hang over the end of a line without forcing a break.
  bool isBlank = false;
  bool endsLine = false;
  bool mayBreakBefore = false;
  bool startsClause = false;
  bool startsPhrase = false;
};

struct Line {
  // Indices of items, the end excluded; the width leaves out blanks at the end.
  size_t begin = 0;
  size_t end = 0;
  float width = 0;
  float size = 0;
};

struct Paragraph {
  std::vector<Line> lines;
  Vec2 extent{};
  // Set when some line had to end inside a word, which makes FindScale try a smaller size.
  bool splitsWord = false;
};

bool EndsWithClauseMark(std::string_view text) {
  return std::ranges::any_of(ClauseMarks, [&](std::string_view mark) { return text.ends_with(mark); });
}

enum class Script { Other, Hiragana, Katakana, Kanji };

Script ScriptOf(char32_t c) {
  if (c >= 0x3041 && c <= 0x309F) return Script::Hiragana;
  if (c >= 0x30A0 && c <= 0x30FF) return Script::Katakana;
  // The single code point is the mark that repeats the kanji before it, so it counts as one.
  if (c == 0x3005 || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)) return Script::Kanji;
  return Script::Other;
}

char32_t DecodeAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A character cut off by the end of the text yields its lead byte, so nothing is read past the
  // end.
  if (length == 1 || at + length > text.size()) return lead;
  // The mask keeps the payload bits of the lead byte. For E3 81 82 it leaves 3, and two steps of
  // six bits make 0x3042, a hiragana.
  char32_t c = lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3F);
  return c;
}

bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

// Japanese writes no spaces, so every kana or kanji may start a line, and a line may end inside a word. A phrase
// rarely does: it runs on through a word and its particles and ends where kanji or katakana follow hiragana.
bool StartsPhrase(std::string_view text, size_t at) {
  // Needs a place after the start of the text, or this would wrap around. The loop then steps back
  // over continuation bytes to the lead of the character before.
  size_t before = at - 1;
  while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
  const Script previous = ScriptOf(DecodeAt(text, before));
  const Script next = ScriptOf(DecodeAt(text, at));
  // Must come before the test for other scripts, which digits belong to and which would start a
  // phrase here.
  if (IsDigit(DecodeAt(text, at)) && (previous == Script::Katakana || previous == Script::Kanji)) return false;
  if (previous == Script::Other || next == Script::Other) return true;
  // In "水を飲む" a phrase starts before "飲", as kanji follows hiragana, but not before "を". A change
  // between kanji and katakana starts one too.
  return previous != next && next != Script::Hiragana;
}

size_t LengthAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  return std::min<size_t>(lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4, text.size() - at);
}

// Japanese counts with a counter written right after the number ("1ステップ", "15分", "3時間"), and a line that ends
// between them reads as a number alone. The number keeps its counter: a katakana word whole, up to two kanji, or up to
// two kana. A word that the number follows ("レベル8", "タウン3") keeps it too, and the line rather breaks before it.
void KeepNumbersWithCounters(std::string_view text, std::string& breaks) {
  constexpr int LongestKanjiCounter = 2;
  constexpr int LongestKanaCounter = 2;
  // The size of the text stands for no character before.
  size_t previous = text.size();
  for (size_t at = 0; at < text.size(); previous = at, at += LengthAt(text, at)) {
    size_t next = at + LengthAt(text, at);
    if (!IsDigit(DecodeAt(text, at))) continue;
    const Script word = previous < text.size() ? ScriptOf(DecodeAt(text, previous)) : Script::Other;
    // The entry of a character's last byte tells whether a line may break after it, so the one
    // before a character is at its first byte minus one.
    if (word == Script::Katakana || word == Script::Kanji) breaks[at - 1] = LINEBREAK_NOBREAK;
    if (next >= text.size()) continue;
    const Script counter = ScriptOf(DecodeAt(text, next));
    if (counter == Script::Other) continue;
    const int longest = counter == Script::Katakana ? std::numeric_limits<int>::max()
                        : counter == Script::Kanji  ? LongestKanjiCounter
                                                    : LongestKanaCounter;
    // In "15分間で" the breaks before "分" and "間" are forbidden, which uses up the two kanji, and the
    // one before "で" is left as it was.
    for (int taken = 0; taken < longest && next < text.size() && ScriptOf(DecodeAt(text, next)) == counter; ++taken) {
      breaks[next - 1] = LINEBREAK_NOBREAK;
      next += LengthAt(text, next);
    }
  }
}

std::vector<Item> Shape(const RichText& text, const Font& font) {
  const std::string_view characters = text.characters;
  std::string breaks(characters.size(), LINEBREAK_NOBREAK);
  // Judges the whole text rather than run by run, so a change of look inside a word opens no break
  // there.
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(characters.data()), characters.size(), nullptr, breaks.data());
  // Has to follow the call above, whose verdicts it overrides.
  KeepNumbersWithCounters(characters, breaks);

  std::vector<Item> items;
  for (const RichText::Run& run : text.runs) {
    // A space is divided by the size because every advance is multiplied by it below: 7 pixels
    // stay 7.
    const auto glyphs = run.space > 0        ? std::vector<ShapedGlyph>{{.advance = run.space / run.size}}
                        : run.sprite.empty() ? font.Shape(characters.substr(run.begin, run.end - run.begin))
                                             : std::vector<ShapedGlyph>{{.advance = SpriteAdvance}};
    for (const ShapedGlyph& glyph : glyphs) {
      // Clusters count from the start of the run that was shaped, while the breaks are indexed by
      // the whole text.
      const size_t at = run.begin + glyph.cluster;
      const std::string_view rest = characters.substr(at);
      const bool isControl = static_cast<unsigned char>(rest.front()) < ' ';
      items.push_back({.run = &run,
                       .glyph = glyph,
                       .advance = isControl ? 0 : glyph.advance * run.size,
                       .isBlank = isControl || rest.starts_with(' ') || rest.starts_with("\u3000"),
                       .endsLine = rest.starts_with('\n'),
                       .mayBreakBefore = at > 0 && breaks[at - 1] == LINEBREAK_ALLOWBREAK,
                       .startsClause = EndsWithClauseMark(characters.substr(0, at)),
                       .startsPhrase = at > 0 && StartsPhrase(characters, at)});
    }
  }
  return items;
}

// Where the line that starts at `begin` ends. A word that is wider than a whole line is split. Japanese may break
// inside any word, so it breaks between clauses, or else between phrases, where that costs no further line.
size_t FindLineEnd(const std::vector<Item>& items, size_t begin, float width, bool& splitsWord, bool prefers = true);

// How many lines the text from `begin` takes when each line takes all it can.
int CountLines(const std::vector<Item>& items, size_t begin, float width) {
  int lines = 0;
  bool splitsWord = false;
  // Counting without preferences keeps FindLineEnd from calling back here, so the two nest one
  // level deep.
  for (; begin < items.size(); begin = FindLineEnd(items, begin, width, splitsWord, false)) ++lines;
  return lines;
}

size_t FindLineEnd(const std::vector<Item>& items, size_t begin, float width, bool& splitsWord, bool prefers) {
  // The start of the line stands for no break found yet.
  size_t lastBreak = begin;
  size_t lastClause = begin;
  size_t lastPhrase = begin;
  float x = 0;
  for (size_t i = begin; i < items.size(); ++i) {
    // The line break belongs to the line it ends, so the next one starts after it.
    if (items[i].endsLine) return i + 1;
    if (items[i].mayBreakBefore) lastBreak = i;
    if (items[i].mayBreakBefore && items[i].startsClause) lastClause = i;
    if (items[i].mayBreakBefore && (items[i].startsPhrase || items[i].startsClause)) lastPhrase = i;
    x += items[i].advance;
    // The first item stays even when it is wider than the line. Each line thus takes at least one
    // item, and the loops over lines come to an end.
    if (x <= width + Tolerance || items[i].isBlank || i == begin) continue;
    if (lastBreak == begin) {
      splitsWord = true;
      return i;
    }
    if (!prefers) return lastBreak;
    // The last possible break sets the number of lines to keep to. If the rest takes two lines
    // from there, an earlier break after a clause is chosen only if the rest from it takes two as
    // well; failing that, the last phrase is tried the same way.
    const int lines = CountLines(items, lastBreak, width);
    for (const size_t preferred : {lastClause, lastPhrase}) {
      if (preferred > begin && preferred < lastBreak && CountLines(items, preferred, width) <= lines) return preferred;
    }
    return lastBreak;
  }
  return items.size();
}

Paragraph BreakLines(const std::vector<Item>& items, const TextFormat& format, float width) {
  Paragraph paragraph;
  for (size_t begin = 0; begin < items.size(); begin = paragraph.lines.back().end) {
    Line line{begin, FindLineEnd(items, begin, format.wraps ? width : Unlimited, paragraph.splitsWord)};
    float x = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      x += items[i].advance;
      // Blanks count once something visible follows them, so those at the end do not shift a
      // centred or right-aligned line.
      if (!items[i].isBlank) line.width = x;
      // Blanks count here, so a line that holds nothing but its line break still has a height.
      line.size = std::max(line.size, items[i].run->size);
    }
    paragraph.extent.x = std::max(paragraph.extent.x, line.width);
    paragraph.extent.y += line.size * Font::LineHeight * (begin == 0 ? 1 : format.lineSpacing);
    paragraph.lines.push_back(line);
  }
  return paragraph;
}

// The largest scale, up to 1, at which the text fits with its words whole.
float FindScale(const std::vector<Item>& items, const TextFormat& format, Vec2 limit) {
  const auto fits = [&](float scale) {
    // At scale 0.5 a box 100 wide offers 200 of the unshrunk pixels; an unlimited side stays
    // unlimited.
    const Vec2 room = limit / scale;
    const Paragraph paragraph = BreakLines(items, format, room.x);
    return !paragraph.splitsWord && paragraph.extent.x <= room.x + Tolerance &&
           paragraph.extent.y <= room.y + Tolerance;
  };
  if (!format.minSize || *format.minSize >= format.size || fits(1)) return 1;

  // The lowest scale is not tested: if nothing fits, it is returned and the text overflows the
  // box.
  float low = std::max(*format.minSize, 1.0f) / format.size;
  float high = 1;
  for (int step = 0; step < ShrinkSteps; ++step) {
    const float middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

}  // namespace

TextLayout LayOutText(std::string_view text, const TextFormat& format, Vec2 box, std::span<const TextSpan> asWritten) {
  const RichText rich =
      format.hasTags ? RichText::Parse(text, format.size, asWritten) : RichText::Plain(text, format.size);
  const std::vector<Item> items = Shape(rich, Font::Get(format.weight));
  // A side of 0 or less sets no limit, but the alignment below still uses the box as given:
  // centred on a width of 0, a line extends equally to both sides of the origin.
  const Vec2 limit(box.x > 0 ? box.x : Unlimited, box.y > 0 ? box.y : Unlimited);
  const float scale = FindScale(items, format, limit);
  // The width has to be the one that FindScale tried, or the lines could break differently from
  // those it found to fit.
  const Paragraph paragraph = BreakLines(items, format, limit.x / scale);

  TextLayout layout{.extent = paragraph.extent * scale,
                    .fontSize = format.size * scale,
                    .lineCount = static_cast<int>(paragraph.lines.size()),
                    .endPen = box * format.alignment - Vec2(0, format.size * Font::CapHeight * format.alignment.y)};
  // Starts at the top edge of the text. Alignment 1 puts that at the top of the box, and alignment
  // 0 puts the bottom of the last line at 0.
  float bottom = (box.y - layout.extent.y) * format.alignment.y + layout.extent.y;
  for (const Line& line : paragraph.lines) {
    const float size = line.size * scale;
    // The same heights as BreakLines added up, so the last line ends at the bottom of the extent.
    bottom -= size * Font::LineHeight * (line.begin == 0 ? 1 : format.lineSpacing);
    // The baseline is set so that capitals stand in the middle of the line's height.
    Vec2 pen((box.x - line.width * scale) * format.alignment.x,
             bottom + size * (Font::LineHeight - Font::CapHeight) / 2);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (!item.isBlank) {
        layout.glyphs.push_back({.id = item.glyph.id,
                                 .pen = pen + (item.glyph.offset * item.run->size + Vec2(0, item.run->raise)) * scale,
                                 .advance = item.advance * scale,
                                 .size = item.run->size * scale,
                                 .color = item.run->color,
                                 .sprite = item.run->sprite});
      }
      pen.x += item.advance * scale;
    }
    // Lies after the last item of the line, blanks at its end included; the last line's value
    // remains.
    layout.endPen = pen;
  }
  // A line break at the very end makes no line of its own, so the extent and line count leave it
  // out, but the end pen moves to the start of the empty line below.
  if (!items.empty() && items.back().endsLine) {
    layout.endPen = {box.x * format.alignment.x,
                     layout.endPen.y - layout.fontSize * Font::LineHeight * format.lineSpacing};
  }
  return layout;
}

}  // namespace Kelvo::Engine
