#include "engine/text/glyph_predrawer.h"

#include <set>

#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/storage/settings.h"
#include "engine/text/terms.h"
#include "engine/text/text_layout.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Testing {
namespace {

struct Glyph {
  FontWeight weight;
  uint32_t id;

  bool IsDrawn() const { return Font::Get(weight).HasPicture(id); }
  auto operator<=>(const Glyph&) const = default;
};

class GlyphPredrawerTest : public RuntimeTest {
 protected:
  GlyphPredrawerTest() {
    content.Add({.key = "terms/English"},
                R"({"Title": "Café <sprite name=coin> {0}", "Note": "Naïve", "Rare": "鰻 鯖",
                                                "Fish": "鱈鰤鰹鰆"})");
    // Rare characters, so that nothing else has drawn them. A term counts one, shared among its characters.
    content.Add({.key = "terms/Japanese"}, R"({"Title": "鷺", "Button": "<color=#ff0000>鸞</color>鳳",
                                               "Message": "鬱麟<size=90%>鷲鷹</size><br>鷗鵬鶴 鷺"})");
    scope.Bind<HttpClient>();
    scope.Bind<Settings>();
    scope.Bind<AssetStore>(content.Layout(), content.CacheFolder());
    scope.Bind<Terms>();
    scope.Bind<GlyphPredrawer>();
    scope.Build();
    terms = &scope.Resolve<Terms>();
    predrawer = &scope.Resolve<GlyphPredrawer>();
  }

  // What the language's terms show, as laid out for the screen.
  std::set<Glyph> GlyphsOfTerms() {
    std::set<Glyph> glyphs;
    for (const auto& [key, term] : terms->All()) {
      for (const PlacedGlyph& glyph : LayOutText(term, {}, {}).glyphs) {
        if (glyph.sprite.empty()) glyphs.insert({FontWeight::Black, glyph.id});
      }
    }
    return glyphs;
  }

  static Glyph Shaped(FontWeight weight, std::string_view character) {
    return {weight, Font::Get(weight).Shape(character).at(0).id};
  }

  ContentFolder content;
  Terms* terms = nullptr;
  GlyphPredrawer* predrawer = nullptr;
};

TEST_F(GlyphPredrawerTest, DrawsTheShortTermsFirstAndSoManyAFrame) {
  terms->SetLanguage(Terms::Japanese);
  std::set<Glyph> planned = GlyphsOfTerms();
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const std::string_view character : {"A", "z", "0", "9", "!", "?", "~"}) {
      planned.insert(Shaped(weight, character));
    }
  }
  const auto countDrawn = [&](const auto& glyphs) { return std::ranges::count_if(glyphs, &Glyph::IsDrawn); };
  // A text has drawn the title already, which leaves the budget to the others.
  Font::Get(FontWeight::Black).Picture(Shaped(FontWeight::Black, "鷺").id);

  predrawer->Start();
  const auto drawnBefore = countDrawn(planned);
  Step();
  EXPECT_EQ(countDrawn(planned) - drawnBefore, GlyphPredrawer::GlyphsPerFrame);
  EXPECT_TRUE(Shaped(FontWeight::Black, "鸞").IsDrawn());
  EXPECT_TRUE(Shaped(FontWeight::Black, "鳳").IsDrawn());
  std::vector<Glyph> message;
  for (const std::string_view character : {"鬱", "麟", "鷲", "鷹", "鷗", "鵬", "鶴"}) {
    message.push_back(Shaped(FontWeight::Black, character));
  }
  EXPECT_EQ(countDrawn(message), GlyphPredrawer::GlyphsPerFrame - 2);

  int frames = 1;
  for (auto drawn = countDrawn(planned); !predrawer->IsDone(); ++frames) {
    Step();
    const auto before = std::exchange(drawn, countDrawn(planned));
    ASSERT_LE(drawn - before, GlyphPredrawer::GlyphsPerFrame) << "frame " << frames;
  }
  for (const Glyph& glyph : planned) EXPECT_TRUE(glyph.IsDrawn()) << glyph.id;
}

TEST_F(GlyphPredrawerTest, DrawsTheTermsAskedForFirstInBothWeights) {
  predrawer->Start();
  predrawer->DrawAheadTerms({"Rare", "Unknown", "Rare"});
  Step();
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    for (const std::string_view character : {"鰻", "鯖"}) {
      ASSERT_NE(Shaped(weight, character).id, 0u) << character;
      EXPECT_TRUE(Shaped(weight, character).IsDrawn()) << character;
    }
  }
}

// The glyphs that a screen draws in a frame count against the frame's few, so that a screen that opens with new words
// does not pay for those drawn ahead on top.
TEST_F(GlyphPredrawerTest, LeavesLessToAFrameWhoseScreenDrewGlyphs) {
  predrawer->Start();
  predrawer->DrawAheadTerms({"Fish"});
  std::vector<Glyph> fish;
  for (const std::string_view character : {"鱈", "鰤", "鰹", "鰆"}) {
    for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) fish.push_back(Shaped(weight, character));
  }
  for (const std::string_view character : {"鰯", "鮪"}) {
    const Glyph own = Shaped(FontWeight::Bold, character);
    ASSERT_NE(own.id, 0u) << character;
    Font::Get(own.weight).Picture(own.id);
  }
  Step();
  EXPECT_EQ(std::ranges::count_if(fish, &Glyph::IsDrawn), GlyphPredrawer::GlyphsPerFrame - 2);
  Step();
  EXPECT_EQ(std::ranges::count_if(fish, &Glyph::IsDrawn), 2 * GlyphPredrawer::GlyphsPerFrame - 2);
}

TEST_F(GlyphPredrawerTest, FollowsTheLanguage) {
  terms->SetLanguage(Terms::Japanese);
  predrawer->Start();
  ASSERT_TRUE(RunUntil([&] { return predrawer->IsDone(); }));

  terms->SetLanguage(Terms::English);
  EXPECT_FALSE(predrawer->IsDone());
  ASSERT_TRUE(RunUntil([&] { return predrawer->IsDone(); }));
  for (const Glyph& glyph : GlyphsOfTerms()) EXPECT_TRUE(glyph.IsDrawn()) << glyph.id;
  EXPECT_TRUE(Shaped(FontWeight::Black, "é").IsDrawn());
}

}  // namespace
}  // namespace Kelvo::Testing
