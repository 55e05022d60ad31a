/*
 * Builds small scenes from XML, has the renderer turn the stage into a draw list, and checks the
 * list's vertices, batches and glyph pages without reading back a pixel. The fixture rebuilds that
 * list on every request, so a test changes a node and simply asks again. The bounds cover the
 * whole stage, so whatever a test leaves there counts in its next measurement. In the glyph tests
 * the order matters: a text must be drawn before the language switches, since drawing is what
 * gives its glyphs pictures.
 */
#include "engine/graphics/scene_renderer.h"

#include <set>

#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/terms.h"
#include "engine/text/text_layout.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Engine {
namespace {

class SceneDrawing : public Testing::SceneTest {
 protected:
  const DrawList& Draw() { return renderer.Build(scope.Resolve<Stage>()); }

  // The box around every vertex drawn, or nothing where no vertex was. Rounding to whole units
  // lets the tests compare boxes exactly.
  std::optional<Rect> DrawnBounds() {
    std::optional<Rect> bounds;
    for (const DrawList::Vertex& vertex : Draw().Vertices()) {
      const Vec2 point = glm::round(vertex.position);
      // The first vertex starts the box as a point; starting from a zero box would always take in
      // the origin.
      bounds = bounds ? Rect{glm::min(bounds->min, point), glm::max(bounds->max, point)} : Rect{point, point};
    }
    return bounds;
  }

  SceneRenderer renderer;
};

TEST_F(SceneDrawing, ImagesCoverWhatTheirAttributesSay) {
  // The box is centred on the origin with y upwards, so 400 by 200 spans -200 to 200 and -100 to
  // 100. A quarter fill from the right keeps 100 of the width, x from 100 to 200; from the bottom,
  // 50 of the height, y from -100 to -50.
  const std::pair<std::string_view, std::optional<Rect>> cases[] = {
      {R"(color="dim")", Rect{{-200, -100}, {200, 100}}},
      {R"(sprite="coin" keep-aspect="true")", Rect{{-100, -100}, {100, 100}}},
      {R"(sprite="panel" fill="0.25" fill-from="Right")", Rect{{100, -100}, {200, 100}}},
      {R"(sprite="coin" fill="0.25" fill-from="Bottom")", Rect{{-200, -100}, {200, -50}}},
      {R"(sprite="coin" fill="0.25" fill-from="Radial")", Rect{{0, 0}, {200, 100}}},
      {R"(sprite="coin" fill="0")", std::nullopt},
      {R"(sprite="coin" at="2000 0")", std::nullopt},
      {R"(sprite="coin" scale="1 0")", std::nullopt},
      {R"(sprite="panel" scale="0")", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [attributes, bounds] : cases) {
    const Ref<Node> image = ShowXml(fmt::format(R"(<Image size="400 200" {}/>)", attributes));
    EXPECT_EQ(DrawnBounds(), bounds) << attributes;
    // Left on the stage, this image would widen the bounds of the cases after it.
    image->Destroy();
  }
}

TEST_F(SceneDrawing, AMaskClipsOnlyWhatIsBelowIt) {
  ShowXml(R"(<Node alpha="0.5">
    <Image sprite="circle" mask="true" size="100" at="50 50"> <Image sprite="coin"/> </Image>
    <Image sprite="coin" color="#ffffff80"/>
  </Node>)");
  const DrawList& list = Draw();
  // Both pictures are the same coin, so it is the clipping that parts them into two batches.
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_TRUE(list.Batches()[0].clipping.shape);
  // A mask of 100 centred at 50, 50 spans 0 to 100 each way.
  EXPECT_EQ(list.Batches()[0].clipping.scissor, (Rect{{0, 0}, {100, 100}}));
  EXPECT_FALSE(list.Batches()[1].clipping.shape);
  // The unmasked image comes last: its alpha 0x80, 128, halved by the parent's 0.5, gives 64.
  EXPECT_EQ(list.Vertices().back().color[3], 64);
}

TEST_F(SceneDrawing, ATermFollowsTheLanguageUntilATextReplacesIt) {
  auto& terms = scope.Resolve<Terms>();
  const Ref<Text> text = ShowXml<Text>("<Text/>");
  text->SetTerm("Tutorial/play_level", 7);
  EXPECT_EQ(text->GetText(), "Level 7");
  // Six glyphs for seven characters: the space counts for none.
  EXPECT_EQ(text->GlyphCount(), 6);

  terms.SetLanguage(Terms::Japanese);
  EXPECT_EQ(text->GetText(), "レベル7");
  EXPECT_EQ(text->GlyphCount(), 4);

  text->SetText("Mine");
  terms.SetLanguage(Terms::English);
  EXPECT_EQ(text->GetText(), "Mine");
}

// The glyphs drawn for a language, a page of its words, let go once another is chosen, pages and all; a text that
// stays, such as a name, draws again from pages that hold its glyphs.
TEST_F(SceneDrawing, TheGlyphsOfALanguageGoOnceAnotherIsChosen) {
  auto& terms = scope.Resolve<Terms>();
  const Ref<Text> name = ShowXml<Text>(R"(<Text text="Mine"/>)");
  const Ref<Text> term = ShowXml<Text>("<Text/>");
  term->SetTerm("Tutorial/play_level", 7);
  const auto drawnPages = [this] {
    std::vector<const GlyphPage*> pages;
    for (const DrawList::Batch& batch : Draw().Batches()) {
      if (batch.glyphs) pages.push_back(batch.glyphs);
    }
    return pages;
  };
  ASSERT_FALSE(drawnPages().empty());

  terms.SetLanguage(Terms::Japanese);
  const Ref<Text> page = ShowXml<Text>(
      R"(<Text text="あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん" size="1000 400"/>)");
  ASSERT_FALSE(drawnPages().empty());
  Font& font = Font::Get(FontWeight::Black);
  // This character stands in the term's レベル7, not in the hiragana text.
  const uint32_t japanese = LayOutText("ベ", {}, {}).glyphs.at(0).id;
  ASSERT_TRUE(font.HasPicture(japanese));
  const GlyphPage* japanesePage = font.Picture(japanese).page;

  // A plain text does not follow the language, so it has to go before the switch or it would still
  // be on show.
  page->GetNode().Destroy();
  terms.SetLanguage(Terms::English);
  EXPECT_FALSE(font.HasPicture(japanese));
  EXPECT_TRUE(japanesePage->IsRetired());
  const std::vector<const GlyphPage*> pages = drawnPages();
  ASSERT_FALSE(pages.empty());
  for (const GlyphPage* page : pages) EXPECT_FALSE(page->IsRetired());
  EXPECT_EQ(name->GetText(), "Mine");
  EXPECT_EQ(term->GetText(), "Level 7");
}

// After a switch, a text of Latin characters shown later, once the new language's glyphs have filled their page, takes
// its glyphs from one page, as before the switch: those drawn before are kept first in the fresh page, not drawn again
// beside the new language's on whichever page the atlas has reached by then.
TEST_F(SceneDrawing, ALatinTextShownAfterASwitchTakesItsGlyphsFromOnePage) {
  auto& terms = scope.Resolve<Terms>();
  const Ref<Text> term = ShowXml<Text>("<Text/>");
  term->SetTerm("Tutorial/play_level", 7);
  // Gives the Latin glyphs their pictures before the switch, so that there are some to keep.
  Draw();
  terms.SetLanguage(Terms::Japanese);
  ASSERT_EQ(term->GetText(), "レベル7");
  const auto drawnPages = [this] {
    std::set<const GlyphPage*> pages;
    for (const DrawList::Batch& batch : Draw().Batches()) {
      if (batch.glyphs) pages.insert(batch.glyphs);
    }
    return pages;
  };
  const std::set<const GlyphPage*> japanesePages = drawnPages();
  ASSERT_EQ(japanesePages.size(), 1u);

  // Many more glyphs, as the new language's drawn ahead, until the atlas starts another page.
  Font& font = Font::Get(FontWeight::Black);
  uint32_t id = 1000;
  // A glyph without a page is passed over; the loop ends at the first that lands on a page other
  // than the Japanese one.
  while (font.Picture(id).page == nullptr || font.Picture(id).page == *japanesePages.begin()) {
    ASSERT_LT(++id, 6000u);
  }
  // Only the new text may count in the pages compared below.
  term->GetNode().Destroy();
  ShowXml<Text>(R"(<Text text="Level 7"/>)");
  EXPECT_EQ(drawnPages(), japanesePages);
}

TEST_F(SceneDrawing, TextFollowsItsBoxAndItsGlyphTransforms) {
  const Ref<Text> text = ShowXml<Text>(R"(<Text text="one two" wrap="true" size="600 200" outline="6"/>)");
  const float lineHeight = text->PreferredSize().y;
  text->GetNode().SetWidth(120);
  // Exactly twice one line, so the outline adds nothing to the height.
  EXPECT_FLOAT_EQ(text->PreferredSize().y, 2 * lineHeight);

  text->SetText("A");
  const Rect resting = DrawnBounds().value();
  const Affine lift{.origin = {0, 30}};
  text->SetGlyphTransform(0, lift);
  EXPECT_EQ(DrawnBounds(), lift.Apply(resting));

  text->SetText("<sprite name=coin>");
  ASSERT_EQ(Draw().Batches().size(), 1u);
  EXPECT_TRUE(Draw().Batches()[0].textures[0]);
  // The lift set on glyph 0 is gone with the old text; kept, it would put the centre at 0, 30.
  EXPECT_EQ(DrawnBounds().value().Center(), Vec2(0, 0));
}

}  // namespace
}  // namespace Kelvo::Engine
