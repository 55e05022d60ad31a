#include <re2/re2.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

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

// The keys that the code makes from a pattern, by what it fills in. A pattern whose code falls back to other words
// when the term is missing has none here.
std::vector<std::string> Filled(std::string_view pattern, const std::vector<std::string>& values) {
  std::vector<std::string> keys;
  for (const std::string& value : values) keys.push_back(fmt::format(fmt::runtime(pattern), value));
  return keys;
}

std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(std::to_string(number));
  return numbers;
}

// The ids of a list in one of the local server's tables, which the game meets as they come.
std::vector<std::string> ServerIds(const std::filesystem::path& table, std::string_view list) {
  std::ifstream file(table);
  std::vector<std::string> ids;
  const nlohmann::json json = nlohmann::json::parse(file);
  for (const nlohmann::json& entry : json.at(list)) {
    ids.push_back(std::to_string(entry.at("id").get<int>()));
  }
  return ids;
}

// Every string member of a table whose name ends so is a term key.
void CollectTableTerms(const nlohmann::json& value, std::vector<std::string>& keys) {
  if (value.is_array()) {
    for (const nlohmann::json& item : value) CollectTableTerms(item, keys);
  } else if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      if (member.is_string() && (name.ends_with("LocalizationKey") || name.ends_with("localizationKey"))) {
        keys.push_back(member.get<std::string>());
      } else {
        CollectTableTerms(member, keys);
      }
    }
  }
}

// A screen asks for terms that its template names, that a table names, and that the code sets by key, some made from
// a pattern. Each must read in both languages, or the raw key reaches the player.
TEST_F(ContentTest, EveryTermThatATableOrTheCodeAsksForHasBothLanguages) {
  Terms& terms = scope.Resolve<Terms>();
  std::set<std::string, std::less<>> complete;
  std::set<std::string, std::less<>> prefixes;
  for (const auto& [key, text] : terms.All()) prefixes.insert(key.substr(0, key.find('/')));
  std::map<std::string, std::string, std::less<>> english;
  size_t translated = 0;
  for (const std::string_view language : {Terms::English, Terms::Japanese}) {
    terms.SetLanguage(language);
    std::set<std::string, std::less<>> here;
    for (const auto& [key, text] : terms.All()) {
      if (!text.empty() && (language == Terms::English || complete.contains(key))) here.insert(key);
      if (language == Terms::English)
        english.emplace(key, text);
      else if (const auto found = english.find(key); found == english.end() || found->second != text)
        ++translated;
    }
    complete = std::move(here);
  }
  // A language whose table is missing reads as English, which would leave every key above complete.
  ASSERT_GT(translated, english.size() / 2) << "the Japanese terms read as the English ones";

  const AssetStore& assets = scope.Resolve<AssetStore>();
  for (const std::string& key : assets.AllKeys()) Downloaded(key);
  for (const std::string& table : assets.Keys("tables")) {
    const nlohmann::json json = nlohmann::json::parse(assets.LoadText(table), nullptr, false);
    std::vector<std::string> keys;
    CollectTableTerms(json, keys);
    for (const std::string& key : keys) EXPECT_TRUE(complete.contains(key)) << table << " names " << key;
  }

  const std::filesystem::path source = PEBBLEMOOR_SOURCE_DIR;
  const std::map<std::string, std::vector<std::string>, std::less<>> patterns{
      // Only tries below the last scoring one show the level's end and the banner.
      {"KnightsChallenge/win_{0}", Filled("KnightsChallenge/win_{0}", Numbers(0, 2))},
      {"KnightsChallenge/notif_{0}", Filled("KnightsChallenge/notif_{0}", Numbers(0, 2))},
      {"KnightsChallenge/tutorial_step_2_{0}", Filled("KnightsChallenge/tutorial_step_2_{0}", Numbers(1, 3))},
      {"LocalNotifications/retain_title_{0}", Filled("LocalNotifications/retain_title_{0}", Numbers(1, 3))},
      {"LocalNotifications/retain_text_{0}", Filled("LocalNotifications/retain_text_{0}", Numbers(1, 3))},
      {"Journey/info_screen_message_{0}", Filled("Journey/info_screen_message_{0}", Numbers(1, 4))},
      {"League/league_rank_{0}_info{1}",
       {"League/league_rank_up_info", "League/league_rank_up_info_other", "League/league_rank_down_info",
        "League/league_rank_down_info_other"}},
      {"CarRace/objective_info_{0}", Filled("CarRace/objective_info_{0}", Numbers(0, 0))},
      {"StampBookNames/{0}", Filled("StampBookNames/{0}", ServerIds(source / "content/server/cards.json", "books"))},
      {"Avatar/avatar_{0}", Filled("Avatar/avatar_{0}", ServerIds(source / "content/server/avatars.json", "bundles"))},
      // These fall back to other words.
      {"Popup/preview_button_{0}", {}},
      {"CarRace/event_mission_{0}", {}},
      {"CardNames/{}", {}},
      {"CardBookNames/{}", {}},
      {"TownNames/town_{0}", {}},
      {"Countries/{0}", {}},
  };
  for (const auto& [pattern, keys] : patterns) {
    for (const std::string& key : keys) EXPECT_TRUE(complete.contains(key)) << pattern << " makes " << key;
  }

  // A literal that a child node's name takes is a path, not a key.
  const RE2 literal(R"re((this, )?"([A-Z][A-Za-z]*)/([A-Za-z0-9_{}]+)")re");
  for (const auto& file : std::filesystem::recursive_directory_iterator(source / "src")) {
    if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
    std::ifstream in(file.path());
    std::string line;
    while (std::getline(in, line)) {
      // A comment may name a key as an example.
      const std::size_t start = line.find_first_not_of(' ');
      if (start != std::string::npos && line.compare(start, 2, "//") == 0) continue;
      re2::StringPiece rest(line);
      std::string child, prefix, name;
      while (RE2::FindAndConsume(&rest, literal, &child, &prefix, &name)) {
        // A prefix that the code joins with a name at run time is no key of its own.
        if (!child.empty() || !prefixes.contains(prefix) || name.ends_with('_')) continue;
        const std::string key = prefix + "/" + name;
        if (key.find('{') == std::string::npos) {
          EXPECT_TRUE(complete.contains(key)) << file.path() << " asks for " << key;
        } else {
          EXPECT_TRUE(patterns.contains(key)) << file.path() << " makes keys of " << key << ": name them here";
        }
      }
    }
  }
}

}  // namespace
}  // namespace Kelvo::Testing
