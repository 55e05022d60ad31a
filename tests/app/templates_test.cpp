#include "engine/assets/asset_store.h"
#include "engine/graphics/text.h"
#include "engine/text/terms.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Testing {
namespace {

using ContentTest = SceneTest;

// The views stay asleep, so this needs none of the game's services.
TEST_F(ContentTest, EveryTemplateHasItsNodesSpritesClipsAndTerms) {
  Terms& terms = scope.Resolve<Terms>();
  // A feature's screens show only once its label has been downloaded.
  for (const std::string& key : scope.Resolve<AssetStore>().AllKeys()) Downloaded(key);
  screen->SetActive(false);
  for (const std::string& key : scope.Resolve<AssetStore>().Keys("templates")) {
    if (key == "Styles") continue;
    EXPECT_NO_THROW(Show(key)) << key;
  }

  for (const std::string_view language : {Terms::English, Terms::Japanese}) {
    terms.SetLanguage(language);
    for (const Ref<Text>& text : screen->FindAll<Text>(true)) {
      if (text->TermKey().empty()) continue;
      EXPECT_NE(terms.Find(text->TermKey()).value_or(""), "")
          << text->GetNode().Path() << " shows " << text->TermKey() << ", which is missing in " << language;
    }
  }
}

}  // namespace
}  // namespace Kelvo::Testing
