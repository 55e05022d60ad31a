#include "board/session/level_result_listener.h"

#include "board/session/i_level_lifecycle.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Game {
namespace {

using Calls = std::vector<std::string>;

// Each feature notes what it hears in one list, which shows the order.
struct Heard final : Object {
  Calls calls;
};

struct Feature final : Object, ILevelLifecycle {
  Feature(std::string name, Ref<Heard> heard) : name(std::move(name)), heard(std::move(heard)) {}

  std::string_view LifecycleName() const override { return name; }
  void OnShowLevel() override { Note("shown"); }
  void OnLevelCompleted() override { Note("won"); }
  void OnExitConfirmed() override { Note("left"); }
  void OnLevelAdvanced(int nextLevel) override { Note(fmt::format("at {}", nextLevel)); }
  Task<> OnBackInTown() override {
    Note("town");
    return NextFrame();
  }

  void Note(std::string_view call) const { heard->calls.push_back(fmt::format("{} {}", name, call)); }

  std::string name;
  Ref<Heard> heard;
};

// The game's own order, shortened: a moment may have a list of its own.
struct Order final : Object, ILevelLifecycleOrder {
  LifecycleHearers Hearers(std::string_view moment) const override {
    if (moment == "OnShowLevel") return {.names = {"League", "LadyBugLeague", "Knights"}, .onlyListed = true};
    if (moment == "OnExitConfirmed") return {.names = {"League", "Knights"}, .onlyListed = true};
    return {.names = {"League", "CarRace", "Knights", "LadyBugLeague"}};
  }
};

class LevelResultListenerTest : public Testing::RuntimeTest {
 protected:
  LevelResultListenerTest() {
    scope.Bind<Order, ILevelLifecycleOrder>();
    scope.Bind<LevelResultListener, ILevelResultListener>();
  }

  Binding& BindFeature(Scope& where, std::string name) {
    return where.BindInstance<ILevelLifecycle>(where.Make<Feature>(std::move(name), heard));
  }

  ILevelResultListener& Listener() { return scope.Resolve<ILevelResultListener>(); }

  Ref<Heard> heard = scope.Make<Heard>();
};

// Several features queue what they have to show as they hear of the result, so the order is what the player sees.
// It is the table's, whatever the order of binding; a feature the common order does not name comes after, one that a
// moment's own list leaves out does not hear that moment, and one that is not there is not called.
TEST_F(LevelResultListenerTest, EachMomentReachesTheBoundFeaturesInTheTablesOrder) {
  for (const char* name : {"Knights", "Unlisted", "LadyBugLeague", "League"}) BindFeature(scope, name);
  scope.Build();

  Listener().OnLevelCompleted();
  EXPECT_EQ(heard->calls, (Calls{"League won", "Knights won", "LadyBugLeague won", "Unlisted won"}));
  heard->calls.clear();
  Listener().OnShowLevel();
  EXPECT_EQ(heard->calls, (Calls{"League shown", "LadyBugLeague shown", "Knights shown"}));
  heard->calls.clear();
  Listener().OnExitConfirmed();
  EXPECT_EQ(heard->calls, (Calls{"League left", "Knights left"}));
  heard->calls.clear();
  Listener().OnLevelAdvanced(8);
  EXPECT_EQ(heard->calls, (Calls{"League at 8", "Knights at 8", "LadyBugLeague at 8", "Unlisted at 8"}));
}

// The features of the board's scope and of the scopes around it all hear, once each, also one that is exported and so
// reachable from the outermost scope as well; the flows are awaited one after another.
TEST_F(LevelResultListenerTest, ReachesTheFeaturesOfEveryScopeAroundOnceAndAwaitsTheirFlows) {
  BindFeature(scope, "Knights");
  scope.Build();
  const std::shared_ptr<Scope> game = scope.CreateChild("Game");
  game->Bind<LevelResultListener, ILevelResultListener>();
  BindFeature(*game, "League").Export();
  game->Build();
  ILevelResultListener& listener = game->Resolve<ILevelResultListener>();

  listener.OnExitConfirmed();
  EXPECT_EQ(heard->calls, (Calls{"League left", "Knights left"}));
  heard->calls.clear();
  const Task<> town = listener.OnBackInTown();
  EXPECT_EQ(heard->calls, (Calls{"League town"}));
  Await(town);
  EXPECT_EQ(heard->calls, (Calls{"League town", "Knights town"}));
}

// The table that ships: the order of a win, and the lists of their own for a start, a give-up and an exit.
using LevelLifecycleTableTest = Testing::SceneTest;

TEST_F(LevelLifecycleTableTest, TheShippedOrderIsTheGamesOwn) {
  game->Bind<LevelLifecycleTable, ILevelLifecycleOrder>();
  game->Build();
  const ILevelLifecycleOrder& order = game->Resolve<ILevelLifecycleOrder>();

  const LifecycleHearers completed = order.Hearers("OnLevelCompleted");
  EXPECT_FALSE(completed.onlyListed);
  const Calls& won = completed.names;
  ASSERT_GE(won.size(), 10u);
  EXPECT_EQ(Calls(won.begin(), won.begin() + 10),
            (Calls{"League", "CarRace", "AdMonetization", "VideoMeter", "KnightsChallenge", "Journey",
                   "LeaderboardTutorial", "ProfileAvatarTutorial", "LadyBugLeague", "CardCollectionTutorial"}));
  for (const char* moment : {"OnShowLevel", "OnShowReplayPopup", "OnExitConfirmed"}) {
    EXPECT_TRUE(order.Hearers(moment).onlyListed) << moment;
  }
  EXPECT_EQ(order.Hearers("OnShowLevel").names, (Calls{"League", "LadyBugLeague", "KnightsChallenge"}));
  EXPECT_EQ(order.Hearers("OnShowReplayPopup").names, (Calls{"League", "LadyBugLeague", "KnightsChallenge"}));
  EXPECT_EQ(order.Hearers("OnExitConfirmed").names, (Calls{"League", "KnightsChallenge"}));
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
