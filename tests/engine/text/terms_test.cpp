#include "engine/text/terms.h"

#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/storage/settings.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Testing {
namespace {

using TermsTest = RuntimeTest;

TEST_F(TermsTest, SwitchesLanguageLiveAndRemembersIt) {
  ContentFolder content;
  content.Add({.key = "terms/English"}, R"({"Play": "Play", "Blank": ""})");
  content.Add({.key = "terms/Japanese"}, R"({"Play": "プレイ", "Blank": ""})");
  scope.Bind<HttpClient>();
  scope.Bind<Settings>();
  scope.Bind<AssetStore>(content.Layout(), content.CacheFolder());
  scope.Build();
  const auto terms = scope.Make<Terms>();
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

}  // namespace
}  // namespace Kelvo::Testing
