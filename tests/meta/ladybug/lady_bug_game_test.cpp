#include <glm/geometric.hpp>

#include "app/player/groups/player_group_model.h"
#include "app/player/unlocks/i_feature_tutorial_controller.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "board/core/collectable_area_controller.h"
#include "board/core/game_input.h"
#include "board/model/booster_type.h"
#include "board/presentation/i_game_icons_view.h"
#include "engine/motion/curve.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "kit/time/time_model.h"
#include "meta/ladybug/controller/lady_bug_game_controller.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/ladybug/view/lady_bug_scene_view.h"
#include "protocol/messages.h"
#include "tests/board/presentation/shown_board.h"
#include "tests/board/rules/test_levels.h"
#include "tests/board/session/level_fakes.h"
#include "tests/support/scene_test.h"
#include "tutorials/i_new_blocker_tutorial_game_controller.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

using Lumora::BoosterType;

// A running event and a ready scene that only notes where the bug is sent.
struct FakeLevel final : Object,
                         ILadyBugMainController,
                         ILadyBugSceneView,
                         IBugMoveListener,
                         Tutorials::INewBlockerTutorialGameController,
                         Player::IFeatureTutorialController,
                         Game::IGameIconsView {
  bool IsAnyLadyBugEventActive() const override { return true; }
  void GameIconUpdate() override {}
  void TryToSyncProgressPoint() override {}
  Task<> TryShowProgressEventIntro() override { return {}; }
  Task<> ShowIntroPopup(bool) override { return {}; }
  Task<> TryToUpdateProgress() override { return {}; }
  Task<bool> AreAssetsReady() override { return Completed(true); }

  Task<> Init() override { return {}; }
  void PrepareForReuse() override {}
  void MoveToCollectableArea(int index) override { flights.push_back(fmt::format("tray{0}", index)); }
  void MoveToExit() override { flights.emplace_back("exit"); }
  void MoveToJar() override { flights.emplace_back("jar"); }
  void AddNewBug() override {}
  bool IsSceneReady() const override { return true; }

  void OnMovedToCollectableArea(int index) override { landings.push_back(index); }
  void OnMovedToExit() override {}
  void OnMovedToJar() override {}
  void OnIconClicked() override {}

  bool IsFlowActive() const override { return false; }
  bool IsCompleted() const override { return false; }
  std::string GetNextLevelId() const override { return {}; }
  bool CheckNextLevelForNewBlockers() override { return false; }
  void UpdateToNextTutorialLevel() override {}
  void CompleteTutorials(const std::vector<Game::BlockerType>&) override {}

  bool IsTutorialCompleted(Player::FeatureTutorial) const override { return true; }
  void CompleteTutorial(Player::FeatureTutorial) override {}

  Task<> UpdateIcons() override { return {}; }
  Game::IGameIconBase* GetIcon(const std::string&) const override { return nullptr; }
  void RemoveIcon(const Game::GameIconData&) override {}
  void SetInteraction(bool) override {}
  void PlayEnterAnim(float, float, const Curve&) override {}
  void Hide(float, float, const Curve&) override {}
  Node& SortingGroup() const override { return *group; }
  int DefaultSortingOrder() const override { return 0; }

  Node* group = nullptr;

  std::vector<std::string> flights;
  std::vector<int> landings;
};

// The rules of a round: every bug is sent to `slot`, on seven slots and on eight.
struct Rules {
  int slot = 2;
  int limit = 9;
  int blasts = 0;
  float wait = 1;
};

class LadyBugTrayTest : public Testing::SceneTest {
 protected:
  LadyBugTrayTest() {
    Downloaded("LadyBug");
    level->group = screen.Get();
    ladyBugs->BindInstance<ILadyBugMainController, ILadyBugSceneView, IBugMoveListener,
                           Tutorials::INewBlockerTutorialGameController, Player::IFeatureTutorialController,
                           Game::IGameIconsView>(level);
    ladyBugs->Bind<Fakes::NoTutorials, Tutorials::ITutorialController>();
    ladyBugs->Bind<Fakes::FakeClock, Game::ITimerBlockerController>();
    App::InstallActionQueue(*ladyBugs);
    ladyBugs->Bind<Player::TimeModel>();
    ladyBugs->Bind<LadyBugModel>();
    ladyBugs->Bind<LadyBugMatchModel>();
    ladyBugs->Bind<LadyBugProgressBarModel>();
    ladyBugs->Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    ladyBugs->Bind<DataPersistenceWithDeletionList, KelvoLib::IDataPersistenceWithDeletionList>();
    ladyBugs->Bind<LadyBugCacheHelper>();
    ladyBugs->Bind<Player::PlayerGroupModel>();
    ladyBugs->Bind<Tutorials::TutorialModel>();
    ladyBugs->Bind<LadyBugGameController>();
    ladyBugs->Build();
  }

  void Play(std::string_view tiles, const Rules& rules) {
    Wire::ProgressBarEventConfigT config;
    config.bug_limit_per_level = rules.limit;
    config.required_blast_count = rules.blasts;
    config.required_wait_duration = rules.wait;
    auto& chance = config.slot_chances.emplace_back(std::make_unique<Wire::ProgressBarSlotChanceT>());
    chance->slot_index = rules.slot;
    chance->chance_for_seven_slots = chance->chance_for_eight_slots = 1;
    Get<LadyBugModel>().SetupGameConfig(&config);
    for (std::size_t id = 0; id < tiles.size(); ++id) unplayed[tiles[id]].push_back(static_cast<int>(id));
    board.Load(Game::Drawable(Game::TestLevel(tiles)));
    Controller().PrepareForNewLevel();
    Controller().Start();
  }

  template <class T>
  T& Get() const {
    return ladyBugs->Resolve<T>();
  }
  LadyBugGameController& Controller() const { return Get<LadyBugGameController>(); }
  const LadyBugMatchModel& Match() const { return Get<LadyBugMatchModel>(); }

  void Settle() {
    ASSERT_TRUE(RunUntil([this] { return !board.Core().animations->IsAnyAnimationInProgress(); }, 10));
  }

  // Plays one step: a letter taps a tile of that kind; `land` ends the bug's flight in progress, `wait` lets the
  // round's wait pass, `undo` and `extra` use those boosters.
  void Do(std::string_view step, const Rules& rules) {
    if (step == "land") {
      ASSERT_FALSE(level->flights.empty());
      const std::string& flight = level->flights.back();
      if (flight.starts_with("tray")) Controller().OnMovedToCollectableArea(std::stoi(flight.substr(4)));
      if (flight == "exit") Controller().OnMovedToExit();
      if (flight == "jar") Controller().OnMovedToJar();
    } else if (step == "wait") {
      RunFor(rules.wait + 0.1f);
    } else if (step == "undo" || step == "extra") {
      Game::IBoosterController& booster =
          board.Get<Game::BoosterRules>()[step == "undo" ? BoosterType::Undo : BoosterType::ExtraSlot];
      ASSERT_TRUE(booster.CanUse()) << step;
      board.Core().tray->SyncCollectableAreaModels();
      Await(booster.Use());
      Settle();
    } else {
      std::vector<int>& ids = unplayed[step.front()];
      ASSERT_FALSE(ids.empty()) << step;
      const int id = ids.front();
      ids.erase(ids.begin());
      board.Core().input->OnPointerDown(id);
      board.Core().input->OnPointerUp(id);
      Settle();
    }
  }

  Game::ShownBoard board{*game, *screen};
  std::shared_ptr<Scope> ladyBugs = board.GetScope().CreateChild("LadyBug");
  Ref<FakeLevel> level = ladyBugs->Make<FakeLevel>();
  std::map<char, std::vector<int>> unplayed;
};

// A bug on slot s is caught whenever the tray holds exactly s + 1 tiles after a change, whether it filled up to the
// slot or fell back to it; one still in the air at that moment, or when the tray grows a slot, flies away instead.
TEST_F(LadyBugTrayTest, TheTraysCountDecidesEachCatch) {
  const struct {
    const char* name;
    Rules rules;
    std::vector<std::string_view> steps;
    std::vector<std::string_view> flights;
    int caught;
  } cases[] = {
      {"filled up to it", {.slot = 2}, {"land", "A", "B", "C"}, {"tray2", "jar"}, 1},
      {"one short", {.slot = 2}, {"land", "A", "B"}, {"tray2"}, 0},
      // Two tiles wait on the tray as the second bug lands on slot 1; one more, and undo takes it back to two.
      {"taken back to it",
       {.slot = 1},
       {"A", "B", "land", "wait", "land", "C", "undo"},
       {"tray1", "exit", "tray1", "jar"},
       1},
      // Five tiles for a moment, until the triple blasts: the tray falls from above to the bug's two.
      {"a blast drops it onto the slot",
       {.slot = 1},
       {"A", "B", "land", "wait", "land", "C", "C", "C"},
       {"tray1", "exit", "tray1", "jar"},
       1},
      {"filled while still flying", {.slot = 1}, {"A", "B"}, {"tray1", "exit"}, 0},
      {"an eighth slot while flying", {.slot = 2}, {"extra"}, {"tray2", "exit"}, 0},
      {"an eighth slot after landing", {.slot = 2}, {"land", "extra", "A", "B", "C"}, {"tray2", "jar"}, 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    level->flights.clear();
    unplayed.clear();
    Play("ABCCCDEFG", each.rules);
    for (const std::string_view step : each.steps) Do(step, each.rules);
    EXPECT_EQ(level->flights, std::vector<std::string>(each.flights.begin(), each.flights.end()));
    EXPECT_EQ(Match().capturedBugs, each.caught);
  }
}

// A draw past the tray's last cell sends no bug: the level goes on waiting for the next one, which lands as usual.
TEST_F(LadyBugTrayTest, ASlotWithNoCellSendsNoBugAndTheNextOneStillComes) {
  Play("ABCCCDEFG", {.slot = 7});
  EXPECT_TRUE(level->flights.empty());
  EXPECT_EQ(Match().state, LadyBugState::None);

  Wire::ProgressBarEventConfigT config;
  config.bug_limit_per_level = 9;
  config.required_wait_duration = 1;
  auto& chance = config.slot_chances.emplace_back(std::make_unique<Wire::ProgressBarSlotChanceT>());
  chance->slot_index = 2;
  chance->chance_for_seven_slots = chance->chance_for_eight_slots = 1;
  Get<LadyBugModel>().SetupGameConfig(&config);
  Do("wait", {});
  EXPECT_EQ(level->flights, std::vector<std::string>{"tray2"});
}

// After a catch or a flight away the next bug waits for the round's pause, its blasts since the last catch and a tray
// with at most three tiles; the level's limit ends them, and a level that is over sends none.
TEST_F(LadyBugTrayTest, ANextBugComesOnlyWhenTheRoundsConditionsAllHold) {
  const struct {
    const char* name;
    Rules rules;
    std::vector<std::string_view> steps;
    int sent;
  } cases[] = {
      {"after the wait", {.slot = 0}, {"land", "A", "land", "wait"}, 2},
      {"not before it", {.slot = 0}, {"land", "A", "land"}, 1},
      {"not past the limit", {.slot = 0, .limit = 1}, {"land", "A", "land", "wait", "B"}, 1},
      {"the first bug whatever the limit", {.slot = 0, .limit = 0}, {}, 1},
      {"not before a blast", {.slot = 0, .blasts = 1}, {"land", "A", "land", "wait", "B", "C"}, 1},
      // The finished wait holds until the blast, which sends the bug at once.
      {"with the blast", {.slot = 0, .blasts = 1}, {"land", "A", "land", "wait", "C", "C", "C"}, 2},
      // The bug flew away at two tiles; four wait, and the third of a triple brings the tray back to two.
      {"not on a full tray", {.slot = 1}, {"A", "B", "land", "B", "D", "wait"}, 1},
      {"once the tray has room", {.slot = 1}, {"A", "B", "land", "B", "D", "wait", "B"}, 2},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    level->flights.clear();
    unplayed.clear();
    Play("ABBBCCCDEFG", each.rules);
    for (const std::string_view step : each.steps) Do(step, each.rules);
    EXPECT_EQ(std::ranges::count_if(level->flights, [](const std::string& f) { return f.starts_with("tray"); }),
              each.sent);
  }
}

// The bug that rests on the tray sits on its cell, so that the tray's widening to an eighth slot carries it along.
TEST_F(LadyBugTrayTest, ARestingBugMovesWithTheTray) {
  Play("ABC", {.slot = 4});
  const Ref<Node> sceneNode = ladyBugs->Make<Node>();
  sceneNode->SetParent(*screen);
  const Ref<LadyBugSceneView> scene = sceneNode->Add<LadyBugSceneView>();
  Await(scene->Init());
  scene->MoveToCollectableArea(4);
  ASSERT_TRUE(RunUntil([this] { return !level->landings.empty(); }, 5));
  const std::vector<Ref<LadyBugView>> bugs = screen->FindAll<LadyBugView>(true);
  ASSERT_EQ(bugs.size(), 1u);
  const Node& bug = bugs.front()->GetNode();
  const Node& cell = board.View().Tray().GetCell(4).GetNode();
  const float scale = cell.WorldScale().x;
  const Vec2 seat = bug.WorldPosition() - cell.WorldPosition();
  const Vec2 before = cell.WorldPosition();

  Do("extra", {});
  RunFor(1);
  ASSERT_GT(glm::length(cell.WorldPosition() - before), 10) << "the tray was laid out again";
  const Vec2 expected = cell.WorldPosition() + seat * (cell.WorldScale().x / scale);
  EXPECT_LT(glm::length(bug.WorldPosition() - expected), 2)
      << "the bug is at " << bug.WorldPosition().x << ", " << bug.WorldPosition().y << " rather than " << expected.x
      << ", " << expected.y;

  // Sent on, it leaves the tray behind.
  scene->MoveToExit();
  EXPECT_EQ(bug.Parent(), sceneNode.Get());
}

}  // namespace
}  // namespace Kelvo::Lumora::LadyBug
