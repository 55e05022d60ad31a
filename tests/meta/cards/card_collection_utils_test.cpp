/*
 * Checks the names shown for cards and books against a small English term table that a real asset
 * store loads from a content folder.
 */
#include "meta/cards/card_collection_utils.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/storage/settings.h"
#include "engine/text/terms.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

using CardNamesTest = Testing::RuntimeTest;

TEST_F(CardNamesTest, ANameWithoutATextFallsBackToItsIdAndAnEmptyBookNameStaysEmpty) {
  Testing::ContentFolder content;
  content.Add({.key = "terms/English"},
              R"({"CardNames/1": "Sunflower", "CardNames/2": "", "CardBookNames/1": "Garden", "CardBookNames/2": ""})");
  scope.Bind<HttpClient>();
  scope.Bind<Settings>();
  scope.Bind<AssetStore>(content.Layout(), content.CacheFolder());
  scope.Build();
  const auto made = scope.Make<Terms>();
  Terms& terms = *made;

  // Id 1 has both texts, id 2 has empty ones and id 3 has none. An empty card name counts as
  // missing and gives "Card: 2", whereas a book's fallback is used only when its term is absent.
  const std::tuple<int, std::string, std::string> cases[] = {
      {1, "Sunflower", "Garden"},
      {2, "Card: 2", ""},
      {3, "Card: 3", "Book 3"},
  };
  for (const auto& [id, card, book] : cases) {
    EXPECT_EQ(CardCollectionUtils::GetName(terms, id), card) << id;
    EXPECT_EQ(CardCollectionUtils::BookName(terms, id), book) << id;
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
