#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/rich_text.h"

namespace Kelvo::Engine {
namespace {

float WidthOf(std::string_view text) { return LayOutText(text, {}, {}).extent.x; }

std::vector<int> GlyphsPerLine(const TextLayout& layout) {
  std::vector<int> counts;
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    if (i == 0 || layout.glyphs[i].pen.y != layout.glyphs[i - 1].pen.y) counts.push_back(0);
    ++counts.back();
  }
  return counts;
}

TEST(TextLayout, BreaksLinesWhereTheLanguageAllows) {
  const struct {
    std::string_view text;
    std::string_view widthOf;
    std::vector<int> lines;
  } cases[] = {
      {"one two three", "one two", {6, 5}},
      {"one two three", "one tw", {3, 3, 5}},
      {"one<br>two\nsix", "one two six", {3, 3, 3}},
      {"mmmmm", "mm", {2, 2, 1}},
      {"mm", "i", {1, 1}},
      // A full stop never starts a line.
      {"あいう。えおかき", "あいう", {2, 3, 3}},
      // Between clauses, unless that takes another line.
      {"あ、いうえ", "あ、いう", {2, 3}},
      {"あ、いうえおか", "あ、いう", {4, 3}},
      // Between phrases, so that a word stays whole: not inside a kanji or katakana word, nor its kana.
      {"この順位は上のリーグへ昇格。", "この順位は上のリーグへ昇", {11, 3}},
      {"たびにポイントがもらえる。", "たびにポイ", {3, 5, 5}},
      // A number keeps its counter: a katakana word, kanji or a kana.
      {"ポイントで列車が1ステップずつ進む。", "ポイントで列車が1ス", {8, 10}},
      {"あと15分で", "あと15", {2, 4}},
      {"あと3時間だけ", "あと3時", {2, 4, 1}},
      {"これで2つめ", "これで2", {3, 3}},
      {"ここで9まいもらう", "ここで9ま", {3, 5, 1}},
      // A number keeps the word that counts before it.
      {"レベル8でもらえる", "レベル8でも", {6, 3}},
      {"ステージ12でもらえる", "ステージ12でも", {8, 3}},
  };
  for (const auto& [text, widthOf, lines] : cases) {
    EXPECT_EQ(GlyphsPerLine(LayOutText(text, {.wraps = true}, {WidthOf(widthOf), 0})), lines) << text;
  }
}

TEST(TextLayout, ShrinksJustEnoughAndKeepsWordsWhole) {
  const Vec2 half(WidthOf("Congratulations") / 2, 500);
  for (const bool wraps : {false, true}) {
    const TextLayout layout = LayOutText("Congratulations", {.minSize = 10, .wraps = wraps}, half);
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_NEAR(layout.fontSize, 24, 0.2f);
    EXPECT_LE(layout.extent.x, half.x + 0.01f);
  }
  EXPECT_FLOAT_EQ(LayOutText("Congratulations", {.minSize = 36}, half).fontSize, 36);
  EXPECT_FLOAT_EQ(LayOutText("Hi", {.minSize = 10}, half).fontSize, 48);
  EXPECT_LE(LayOutText("a<br>b<br>c", {.minSize = 10}, {500, 90}).extent.y, 90.01f);
}

TEST(TextLayout, AlignsByCapitalsAndIgnoresTrailingSpaces) {
  const Rect centred = LayOutText("H  ", {}, {400, 200}).glyphs.at(0).Bounds();
  EXPECT_NEAR(centred.min.x + centred.max.x, 400, 0.01f);
  EXPECT_NEAR(centred.min.y + centred.max.y, 200, 0.01f);

  const Rect topRight = LayOutText("H", {.alignment = {1, 1}}, {400, 200}).glyphs.at(0).Bounds();
  EXPECT_NEAR(topRight.max.x, 400, 0.01f);
  EXPECT_NEAR(topRight.max.y, 190, 5);
}

TEST(TextLayout, AppliesNestedTags) {
  const auto glyphs =
      LayOutText("a<color=#FF000080>b<size=50%>c</size></color><sprite name=\"Coin\"><size=96>d", {}, {}).glyphs;
  ASSERT_EQ(glyphs.size(), 5u);
  EXPECT_FALSE(glyphs[0].color || glyphs[4].color);
  EXPECT_NEAR(glyphs[2].color.value().a, 0.5f, 0.01f);
  EXPECT_EQ(glyphs[2].size, 24);
  EXPECT_EQ(glyphs[3].sprite, "Coin");
  EXPECT_EQ(glyphs[3].size, 48);
  EXPECT_EQ(glyphs[4].size, 96);
}

// The coin amount of a price: a half-size coin raised a little, a fixed gap, the digits.
TEST(TextLayout, RaisesAndSpacesRunsAsTheCostLabelsAsk) {
  const TextLayout plain = LayOutText("<sprite name=Coin> 5", {}, {});
  const TextLayout cost = LayOutText("<size=%50><voffset=0.05m><sprite name=Coin></voffset></size><space=7>5", {}, {});
  ASSERT_EQ(cost.glyphs.size(), 2u);
  EXPECT_EQ(cost.glyphs[0].size, 24);
  EXPECT_NEAR(cost.glyphs[0].pen.y - cost.glyphs[1].pen.y, 5, 0.01f);
  EXPECT_NEAR(cost.glyphs[1].pen.x - cost.glyphs[0].pen.x, cost.glyphs[0].advance + 7, 0.01f);
  EXPECT_NEAR(plain.glyphs[0].pen.y, plain.glyphs[1].pen.y, 0.01f);
  EXPECT_NEAR(LayOutText("<voffset=0.5em>a", {}, {}).glyphs[0].pen.y - LayOutText("a", {}, {}).glyphs[0].pen.y, 24,
              0.01f);
}

TEST(TextLayout, LeavesWhatIsNoTagAsWritten) {
  for (const char* text : {"1 < 2 > 0", "<color=#12>", "<size=nan>", "<size=-4>", "<sprite name=>", "<br", "<", "",
                           "<voffset=>", "<voffset=up>", "<space=0>", "<space=-3>", "<size=%>"}) {
    EXPECT_EQ(RichText::Parse(text, 48).characters, text);
  }
  EXPECT_EQ(LayOutText("<br>", {.hasTags = false}, {}).glyphs.size(), 4u);
  EXPECT_EQ(LayOutText("a\xE3\x81", {.wraps = true}, {1, 1}).glyphs.front().id, LayOutText("a", {}, {}).glyphs[0].id);
}

// A name filled into a term: the term's tags act around it, its own stay as written, and a '>' of it closes no tag that
// the term left open.
TEST(TextLayout, DrawsItsAsWrittenSpansWithoutReadingTheirTags) {
  const std::string name = "<color=#f00>x</color><br>";
  const std::string text = "Hi<br><size=24>" + name + "</size>!";
  const TextSpan spans[] = {{text.find(name), text.find(name) + name.size()}};
  const RichText rich = RichText::Parse(text, 48, spans);
  EXPECT_EQ(rich.characters, "Hi\n" + name + "!");
  for (const RichText::Run& run : rich.runs) {
    EXPECT_FALSE(run.color);
    EXPECT_EQ(run.size, run.begin >= 3 && run.end <= 3 + name.size() ? 24 : 48) << run.begin;
  }

  // Shaped as one, as the same text without the span would be.
  const TextSpan al[] = {{3, 5}};
  EXPECT_EQ(RichText::Parse("Hi Al!", 48, al).runs.size(), 1u);

  const std::string unclosed = "a<size=20>b";
  const TextSpan value[] = {{7, 10}};
  EXPECT_EQ(RichText::Parse(unclosed, 48, value).characters, unclosed);
}

}  // namespace
}  // namespace Kelvo::Engine
