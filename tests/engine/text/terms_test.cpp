#include "engine/text/terms.h"

#include <sys/mman.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/storage/settings.h"
#include "engine/text/font.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Testing {
namespace {

// Terms over the tables of English and Japanese given.
class TermsTest : public RuntimeTest {
 protected:
  Ref<Terms> MakeTerms(std::string_view english, std::string_view japanese) {
    content.Add({.key = "terms/English"}, english);
    content.Add({.key = "terms/Japanese"}, japanese);
    scope.Bind<HttpClient>();
    scope.Bind<Settings>();
    scope.Bind<AssetStore>(content.Layout(), content.CacheFolder());
    scope.Build();
    return scope.Make<Terms>();
  }

  ContentFolder content;
};

TEST_F(TermsTest, SwitchesLanguageLiveAndRemembersIt) {
  const auto terms = MakeTerms(R"({"Play": "Play", "Blank": ""})", R"({"Play": "プレイ", "Blank": ""})");
  EXPECT_EQ(terms->Find("Blank"), "");
  EXPECT_EQ(terms->Find("Missing"), std::nullopt);

  std::vector<std::string> shown;
  terms->LanguageChanged.Subscribe(probe.Get(), [&] { shown.push_back(terms->Get("Play")); });
  terms->SetLanguage(Terms::Japanese);
  terms->SetLanguage(Terms::Japanese);
  EXPECT_EQ(scope.Make<Terms>()->Language(), Terms::Japanese);
  terms->SetLanguage("German");
  EXPECT_EQ(shown, (std::vector<std::string>{"プレイ", "Play"}));
}

// The table of the language before is kept for a way back while the page that chose shows, and let go as it closes:
// nothing shows it after, and the page reads it ahead again as it opens.
TEST_F(TermsTest, LetsGoOfTheLanguageBeforeAsThePageThatChoseCloses) {
  const auto terms = MakeTerms(R"({"Play": "Play"})", R"({"Play": "プレイ"})");
  std::vector<std::weak_ptr<const Terms::Table>> arrived;
  terms->ReadAheadArrived.Subscribe(
      probe.Get(), [&](const std::string&, std::shared_ptr<const Terms::Table> table) { arrived.push_back(table); });
  terms->ReadAhead(Terms::Japanese);
  ASSERT_TRUE(RunUntil([&] { return arrived.size() == 1; }));
  terms->SetLanguage(Terms::Japanese);
  terms->SetLanguage(Terms::English);
  EXPECT_FALSE(arrived[0].expired());

  terms->ForgetReadAhead();
  EXPECT_TRUE(RunUntil([&] { return arrived[0].expired(); }, 5));
  terms->ReadAhead(Terms::Japanese);
  EXPECT_TRUE(RunUntil([&] { return arrived.size() == 2; }, 5));
  terms->SetLanguage(Terms::Japanese);
  EXPECT_EQ(terms->Get("Play"), "プレイ");
}

// Draws the pictures of the text's glyphs in both weights.
void Draw(std::string_view text) {
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    Font& font = Font::Get(weight);
    for (const ShapedGlyph& glyph : font.Shape(text)) font.Picture(glyph.id);
  }
}

// The glyphs of a language that drew little but the Latin letters stay as they are when another is chosen; those of
// one that drew many of its own go, but for the shared ones.
TEST_F(TermsTest, LetsGoOfTheGlyphsOfALanguageThatDrewManyOfItsOwn) {
  const auto terms = MakeTerms(R"({"Play": "Play"})", R"({"Play": "プレイ"})");
  terms->SetLanguage(Terms::English);
  Font::ForgetPictures();
  Draw("Play the level… Win 10 coins!");

  const uint64_t english = Font::PicturesGeneration();
  terms->SetLanguage(Terms::Japanese);
  EXPECT_EQ(Font::PicturesGeneration(), english);
  EXPECT_TRUE(Font::Get(FontWeight::Black).HasPicture(Font::Get(FontWeight::Black).Shape("…").front().id));

  // A page of Japanese words: every kana, more than the shared characters that any test has drawn.
  std::string japanese;
  for (const auto [first, last] : {std::pair{U'ぁ', U'ゖ'}, std::pair{U'ァ', U'ヺ'}}) {
    for (char32_t character = first; character <= last; ++character) {
      japanese += static_cast<char>(0xE0 | (character >> 12));
      japanese += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
      japanese += static_cast<char>(0x80 | (character & 0x3F));
    }
  }
  Draw(japanese);
  Step();
  Font& black = Font::Get(FontWeight::Black);
  const uint8_t* const japanesePage = black.Picture(black.Shape("あ").front().id).page->texels.data();
  terms->SetLanguage(Terms::English);
  EXPECT_NE(Font::PicturesGeneration(), english);
  // The pages let go of are unmapped on a worker: it took the frame in which the player chose a millisecond.
  EXPECT_TRUE(runtime.GetWorkers().IsBusy());
  runtime.GetWorkers().WaitUntilIdle();
  unsigned char resident = 0;
  EXPECT_EQ(mincore(const_cast<uint8_t*>(japanesePage), 1, &resident), -1) << "still mapped";
  EXPECT_FALSE(Font::Get(FontWeight::Black).HasPicture(Font::Get(FontWeight::Black).Shape("あ").front().id));
  EXPECT_TRUE(Font::Get(FontWeight::Black).HasPicture(Font::Get(FontWeight::Black).Shape("P").front().id));
}

}  // namespace
}  // namespace Kelvo::Testing
