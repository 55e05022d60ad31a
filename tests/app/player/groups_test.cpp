/*
 * Checks how a player is put into a test group and what follows for level assets, booster rules,
 * tutorials and unlocks. A test calls Start, which restarts the game, publishes a list of tests
 * through a loopback web server and waits for the group controller to finish; the models are then
 * read. Stored values outlive the restarts within one test, so each Start builds on what the
 * earlier ones left, and the order of the calls matters.
 */
#include "app/player/groups/group_draw.h"
#include "app/player/groups/player_group_controller.h"
#include "app/player/unlocks/feature_unlock_model.h"
#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "protocol/messages.h"
#include "tests/app/player/player_test.h"
#include "tests/support/loopback_server.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Player {
namespace {

TEST(GroupDraw, FollowsTheSubtractiveGenerator) {
  // The generator's first draws for the seeds 0, 1 and 42 are 0.726243..., 0.248668... and 0.668106...
  EXPECT_EQ(DrawGroup(0, 0, 1'000'000), 726'243);
  // The two ids here come to -1, which draws as seed 1 does, so the sign is dropped.
  EXPECT_EQ(DrawGroup(-2, 1, 1'000'000), 248'668);
  // Just the low 32 bits of the wide id count: 5 in the high half is cut off, leaving 2, which
  // with 40 gives seed 42.
  EXPECT_EQ(DrawGroup(40, (int64_t{5} << 32) + 2, 1'000'000), 668'106);
}

class Groups : public PlayerTest {
 protected:
  Groups() {
    Ship("group_0", R"({"base": "group_default", "groupData": {"1": "id_2", "15": "id_20"}})");
    Ship("dice_0", R"({"groupData": {"1": "id_7"}})");
    Ship("booster_group_0", R"({"0": " 7;3 ", "1": "soon", "9": "1;1"})");
  }

  // Starts the game with this test list, or offline without one. Returns whether a group was drawn.
  bool Start(std::optional<std::string> tests = std::nullopt) {
    // Set before the restart, so that the new run finds its network state from the first moment.
    around->status = tests ? NetworkStatus::Connected : NetworkStatus::NotReachable;
    Restart();
    Me().Update({.userId = 5});
    // Publishing follows Restart because it sets the host address on the new run's AssetStore.
    if (tests) Publish(*tests);
    bool didDraw = false;
    auto& controller = Get<PlayerGroupController>();
    // Subscribed before Init, which may raise the event on its way; when no event comes, the
    // result stays false.
    controller.OnInitComplete.Subscribe(probe.Get(), [&](bool isDrawn) { didDraw = isDrawn; });
    const Task<> init = controller.Init();
    EXPECT_TRUE(RunUntil([&] {
      Get<HttpClient>().WaitUntilIdle();
      return init.HasSucceeded();
    }));
    return didDraw;
  }

  void Publish(const std::string& tests) {
    // The catalogue names the list by the digest of its text, and the same digest forms the
    // download path, so the two answers have to agree.
    const CatalogueEntry entry{
        .key = "TestModel", .digest = ContentDigest(tests), .size = std::ssize(tests), .downloadable = true};
    host.Answer("/1.0/Android/Secondary/catalog_7.json",
                {.status = catalogueStatus, .body = FormatCatalogue({&entry, 1})});
    host.Answer("/files/" + entry.digest, {.body = tests});
    Get<AssetStore>().SetHostAddress(host.Url());
  }

  static std::string Running(std::string_view name, int testId) {
    // Doubled braces are fmt's escape for single ones. With a groupCount of 1 the draw can give no
    // group but 0, so the tests know the key beforehand.
    return fmt::format(R"({{"{}": {{"isActive": true, "testId": {}, "groupCount": 1}}}})", name, testId);
  }

  const PlayerGroupModel& Group() { return Get<PlayerGroupModel>(); }
  FeatureUnlockModel& Unlocks() { return Get<FeatureUnlockModel>(); }

  Testing::LoopbackServer host;
  int catalogueStatus = 200;
};

TEST_F(Groups, AGroupIsKeptOnlineAndOfflineUntilItsTestChanges) {
  EXPECT_TRUE(Start(Running("Level", 1)));
  EXPECT_FALSE(Start(Running("Level", 1)));
  EXPECT_FALSE(Start());
  EXPECT_EQ(Group().groupKey, "group_0");
  // Level 3 is not among group_0's own entries, 1 and 15, so its name comes from the base table.
  EXPECT_EQ(Group().LevelAssetName(3), "id_3");
  EXPECT_EQ(Get<Tutorials::TutorialModel>().AlternativeTutorialMaxLevel(), 3);
  // The shipped rule " 7;3 " is read despite its spaces. ExtraSlot takes nothing from that table,
  // in which "soon" is no rule, and stands at {10, 1}.
  EXPECT_EQ(Me().PlayerBooster().UnlockRules().at(BoosterType::Undo), (BoosterUnlockData{7, 3}));
  EXPECT_EQ(Me().PlayerBooster().UnlockRules().at(BoosterType::ExtraSlot), (BoosterUnlockData{10, 1}));
  // A new testId under the same name makes the kept group stale, so a group is drawn again.
  EXPECT_TRUE(Start(Running("Level", 2)));
}

TEST_F(Groups, TheDiceTestNeedsTheMarkAndAGroupWithoutBoosterRulesSkipsTheirTutorials) {
  Start(Running("Dice", 1));
  EXPECT_EQ(Group().groupKey, "default");
  EXPECT_FALSE(Get<Tutorials::TutorialModel>().skipBoosterUnlockTutorialForThisSession);

  // The mark is stored between two otherwise equal starts, so it alone accounts for the change of
  // group.
  Stored().SetInt(PlayerGroupController::DiceAbMarkKey, 1);
  Start(Running("Dice", 1));
  EXPECT_EQ(Group().groupKey, "dice_0");
  EXPECT_TRUE(Get<Tutorials::TutorialModel>().skipBoosterUnlockTutorialForThisSession);
}

TEST_F(Groups, MissingRemoteDataFallsBackToTheDefaultGroup) {
  // The fixture ships a table for group_0 alone; among 50 groups this player's draw falls on one
  // without a table.
  const std::string missingTable = R"({"Level": {"isActive": true, "testId": 37, "groupCount": 50}})";
  for (const auto& [status, tests] : {std::pair{404, Running("Level", 1)}, {200, "damaged"}, {200, missingTable}}) {
    catalogueStatus = status;
    EXPECT_FALSE(Start(tests));
    EXPECT_EQ(std::tuple(Group().groupKey, Group().testId, Group().LevelAssetName(1)),
              std::tuple("default", -1, "id_1"));
    // Nothing is saved on failure, so a later start is free to draw.
    EXPECT_FALSE(Stored().HasKey("player_group"));
  }
}

TEST_F(Groups, UnlocksFollowTheGroupsLevelTable) {
  using enum FeatureUnlockType;
  Start();
  EXPECT_EQ(Unlocks().UnlockData(), (std::vector<FeatureUnlockData>{{Glue, FeatureUnlockCategory::Blocker, 20, 6},
                                                                    {Ice, FeatureUnlockCategory::Blocker, 30, 20}}));
  // An entry is next for levels above its last number and up to its own level: Glue with {20, 6}
  // covers 7 to 20, Ice with {30, 20} covers 21 to 30.
  for (const auto& [level, next] : {std::pair{6, None}, {7, Glue}, {20, Glue}, {21, Ice}, {31, None}}) {
    EXPECT_EQ(Unlocks().GetNextFeatureUnlock(level).type, next) << level;
  }
  Start(Running("Level", 1));
  // The group plays id_20 as level 15, and the unlock set for level 20 moves along with it.
  EXPECT_EQ(Unlocks().GetUnlockLevelForFeature(Glue), 15);
}

TEST_F(Groups, TheServersUnlocksReplaceTheDesignersUntilTheGameIsUpdated) {
  using enum Wire::FeatureUnlockType;
  std::vector<std::unique_ptr<Wire::FeatureUnlockT>> list;
  // Level -2 leaves the designers' entry as it is and -1 takes it away. LADYBUG yields no entry at
  // all.
  for (const auto& [type, level] : {std::pair{JOURNEY, 50}, {GLUE, -2}, {ICE, -1}, {LADYBUG, 9}}) {
    auto& unlock = *list.emplace_back(std::make_unique<Wire::FeatureUnlockT>());
    unlock.type = type;
    unlock.level = level;
  }
  Start();
  Unlocks().Update(list);
  Start();
  // After a restart the stored list is in force, and an empty update does not clear it. With Ice
  // gone, Journey's range starts at Glue's level, 20.
  Unlocks().Update({});
  EXPECT_EQ(Unlocks().UnlockData(),
            (std::vector<FeatureUnlockData>{{FeatureUnlockType::Glue, FeatureUnlockCategory::Blocker, 20, 6},
                                            {FeatureUnlockType::Journey, FeatureUnlockCategory::Feature, 50, 20}}));

  // A stored version code unlike the running one counts as an update of the game, which drops the
  // server's list; -1 then means that Journey has no unlock level.
  Stored().SetInt("LastSessionVersionCodeKey", 6);
  Start();
  EXPECT_EQ(Unlocks().GetUnlockLevelForFeature(FeatureUnlockType::Journey), -1);
}

}  // namespace
}  // namespace Kelvo::Lumora::Player
