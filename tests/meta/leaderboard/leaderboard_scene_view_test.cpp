#include "meta/leaderboard/view/leaderboard_scene_view.h"

#include <gtest/gtest.h>

#include "engine/text/terms.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

class LeaderboardSceneViewTest : public Testing::SceneTest {};

// The country board's tab names the player's country in either case of its code, and a neutral word in each
// language for a code that the table does not know, or none: never a raw key.
TEST_F(LeaderboardSceneViewTest, NamesTheCountryBoardWithoutARawKey) {
  Terms& terms = scope.Resolve<Terms>();
  struct Case {
    const char* code;
    const char* english;
    const char* japanese;
  };
  for (const Case& test : {Case{"JP", "Japan", "日本"}, Case{"us", "United States", "アメリカ"},
                           Case{"ZZ", "My Country", "自分の国"}, Case{"", "My Country", "自分の国"}}) {
    for (const auto& [language, name] : {std::pair(Terms::English, test.english), {Terms::Japanese, test.japanese}}) {
      terms.SetLanguage(language);
      EXPECT_EQ(terms.Get(LeaderboardSceneView::CountryTerm(terms, test.code)), name)
          << "\"" << test.code << "\" in " << language;
    }
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Leaderboard
