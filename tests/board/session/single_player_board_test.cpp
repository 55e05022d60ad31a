/*
 * Runs the single player board in a full scope, from shipped level bytes to taps and booster
 * presses, and checks the order of what the player would see. Start ships the content, binds the
 * services, gives the player one of each booster and goes through the steps that open a level. A
 * test then acts through Tap and Press, which use the input and booster controllers rather than
 * the rules directly. Scene takes the place of the host, views and tutorials and writes their
 * calls to one list. Presentation is instant except for the magic wand, which fails on purpose.
 */
#include "board/session/single_player_board.h"

#include "app/player/groups/player_group_model.h"
#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "board/core/board_core.h"
#include "board/core/game_input.h"
#include "board/core/i_interaction_controller.h"
#include "board/core/instant_presentation.h"
#include "board/core/tileset_container.h"
#include "board/format/level_file.h"
#include "board/history/game_recorder.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/next_level_model.h"
#include "board/session/board_surroundings.h"
#include "board/session/boosters_controller.h"
#include "board/session/i_boosters_view.h"
#include "board/session/i_level_controller.h"
#include "board/session/i_replay_level_listener.h"
#include "board/session/i_return_town_listener.h"
#include "board/session/load_level_data_task.h"
#include "board/session/single_player_blockers_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/storage/settings.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/main_scene/boosters_view_model.h"
#include "tests/board/rules/test_levels.h"
#include "tests/support/console_errors.h"
#include "tests/support/content_folder.h"
#include "tests/support/runtime_test.h"
#include "tutorials/blocker_tutorial_config.h"
#include "tutorials/booster_tutorial_config.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Game {
namespace {

using Calls = std::vector<std::string>;
using Tutorials::TutorialType;

// The scene around the board, which notes what the player would get to see.
struct Scene final : Object,
                     IBoardHost,
                     IBoardAnalytics,
                     IBoardTutorials,
                     IBoostersView,
                     IReturnTownListener,
                     IReplayLevelListener {
  Task<> ShowInsufficientBoosterPopup(BoosterType) override { return Note("shop"); }
  Task<> LevelFail() override { return Note("fail"); }
  Task<> LevelComplete() override { return Note("win"); }
  Task<> StartTutorial(TutorialType type) override { return Note(std::string(EnumName(type))); }
  // Only the remaining amount is noted, so "0 left" marks a booster that was paid for.
  void BoosterUsed(int, int remaining) override { calls.push_back(fmt::format("{0} left", remaining)); }
  void ShowUnlockAtText(BoosterType, int level) override { calls.push_back(fmt::format("unlocks at {0}", level)); }
  void ShowDisableText(BoosterType) override { calls.emplace_back("cannot act"); }

  Task<> PlayEntranceAnim(bool) override { return {}; }
  Task<> StopForWin() override { return {}; }
  // The commit of a win and its screen are noted apart, as "won" and "win", so a test can see that
  // the commit comes first.
  void CommitWin() override { calls.emplace_back("won"); }
  Task<> GetTutorialCompleteAwaiter() override { return {}; }
  TutorialType RunningTutorial() const override { return TutorialType::None; }
  void SetInteraction(bool) override {}
  void SendFailLevel() override {}
  void LevelStart(bool) override {}
  void LevelEnd(std::string_view) override {}
  void CancelTutorial() override {}
  void OnBlockerTaught(BlockerType) override {}
  void OnCellUp(int) override {}
  void PlayButtonUseAnimation(BoosterType) override {}
  void PlayCountBadgeShowAnimation(BoosterType) override {}
  void SetCountBadgeActive(BoosterType, bool) override {}
  void UpdateUnlockStates(BoosterType, bool) override {}
  void UpdateDisableState(BoosterType, bool) override {}
  void UpdateUnderOverlayState(BoosterType, bool, float) override {}
  void UpdateUnderOverlayStateAll(bool, float) override {}
  void CancelTextNotifications() override {}
  Ui::IBoosterParticleAnimationTarget* GetButtonFromType(BoosterType) override { return nullptr; }

  // The call is listed at once, but the task lasts until the next frame. A popup therefore stays
  // open for one frame, in which a test can check that input is held back.
  Task<> Note(std::string call) {
    calls.push_back(std::move(call));
    return NextFrame();
  }

  Calls calls;
};

// Fails after three seconds, not at once, so a test can act while the booster is still running.
struct BrokenWand final : InstantPresentation {
  Task<> MagicWandAnim() override {
    co_await Delay(3);
    throw std::runtime_error("no wand");
  }
};

class SinglePlayerBoard : public Testing::RuntimeTest {
 protected:
  // Content goes in before the asset store is bound, and bindings before the build. The player
  // record and level group come next, because loading looks up the level by the player's number.
  // The Level blocker on input is lifted last, when the level is shown and the tutorials and timer
  // have had their turn.
  void Start(LevelDescription level, int playerLevel) {
    Ship("test", EncodeLevel(level));
    Ship("damaged", {1, 2, 3});
    // A single B can never make a match of three, so this level decodes but cannot be won.
    Ship("unwinnable", EncodeLevel(TestLevel("AAAB")));
    // Local id 0 maps to tile 7. A tileset added with first id 1 therefore resolves id 1 to
    // "Tile_7".
    Ship("Tilesets/Tileset_1.bytes", EncodeTileset({"Tileset_1", {{0, 7}}}));
    Ship("Tilesets/Blocker_1.bytes", EncodeTileset({"Blocker_1", {{0, 0}}}));
    // Two small tutorial tables: one for Undo with two tiles in the rack, and one for the bomb on
    // the level "test".
    _content.Add({.key = "BoosterTutorialConfig"}, R"({"tutorials": [{"boosterType": "Undo", "tileCountInRack": 2}]})");
    _content.Add({.key = "BlockerTutorialConfig"}, R"({"tutorials": [], "rangeTutorials": [
        {"levelIds": ["test"], "condition": {"type": "BombTutorial"}}]})");

    scope.Bind<HttpClient>();
    scope.Bind<AssetStore>(_content.Layout(), _content.CacheFolder());
    scope.Bind<Settings>();
    scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    scope.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    BindAll<App::GameConfig, Player::TimeModel, Player::MaxLifeProvider, Player::PlayerModel, Player::PlayerGroupModel,
            Tutorials::TutorialModel, Tutorials::BoosterTutorialConfig, Tutorials::BlockerTutorialConfig, GameModel,
            TilesetContainer, MainScene::BoostersViewModel>();
    scope.Bind<Journey::JourneyMainModel, Player::ISeasonPass>();
    InstallSinglePlayerBoard(scope);
    InstallInstantPresentation<BrokenWand>(scope);
    scope.BindInstance<IBoardHost, IBoardAnalytics, IBoardTutorials, IBoostersView, IReturnTownListener,
                       IReplayLevelListener>(scene);
    scope.Build();

    Player::PlayerRecord record = Player::PlayerRecord::NewPlayer();
    record.nextLevel = playerLevel;
    // One of each, so the first paid use leaves 0 and the next one has to go to the shop.
    for (const BoosterType type : Player::AllBoosterTypes) record.boosters.GetBoosterModel(type)->amount = 1;
    Get<Player::PlayerModel>().Init(record);
    // Whatever level number a test picks, the player's group leads it to the shipped level "test".
    Get<Player::PlayerGroupModel>().levelGroup[playerLevel] = "test";

    Await(Get<LoadLevelDataTask>().Execute(playerLevel));
    Await(Get<ILevelController>().GenerateLevel());
    Get<GameModel>().Start();
    Await(Get<ILevelController>().ShowLevel());
    Await(Get<SinglePlayerBlockersController>().TryShowTutorial());
    Await(Get<SinglePlayerBlockersController>().TryShowTimerBlocker());
    Get<GameRecorder>().Start("test");
    Get<IInteractionController>().RemoveBlocker(GameInteractionBlocker::Level);
  }

  template <class Service>
  Service& Get() {
    return scope.Resolve<Service>();
  }
  void Tap(int cellId) { Get<GameInputController>().OnPointerUp(cellId); }
  void Press(BoosterType type) { Get<BoostersController>().OnBoosterClicked(type, true); }
  // Counts in the logic copy of the tray, not in the one used for display.
  int TrayCount() { return Get<CollectableAreaLogicModel>().OccupiedCellCount(); }

  Ref<Scene> scene = scope.Make<Scene>();

 private:
  template <class... Services>
  void BindAll() {
    (scope.Bind<Services>(), ...);
  }
  void Ship(std::string key, const std::vector<uint8_t>& bytes) {
    _content.Add({.key = std::move(key)}, std::string(bytes.begin(), bytes.end()));
  }

  Testing::ContentFolder _content;
};

TEST_F(SinglePlayerBoard, ABoosterActsOnlyWhenUnlockedApplicableAndPaidFor) {
  Start(TestLevel("AAA"), 6);
  // At level 6, Shuffle is still locked and answers with the level that opens it, 7. Undo is open,
  // but there is no move to take back yet, so neither press spends anything.
  Press(BoosterType::Shuffle);
  Press(BoosterType::Undo);
  Tap(0);
  Tap(1);
  Get<BoostersController>().AddBoosterToFreeSpend(BoosterType::Undo);
  // The free use goes first and the player's own Undo second. Two moves are taken back, but only
  // one "0 left" is noted.
  Press(BoosterType::Undo);
  Press(BoosterType::Undo);
  EXPECT_EQ(TrayCount(), 0);

  Press(BoosterType::Undo);
  // Nothing is left to spend, so the third press opened the shop. The tap falls in the frame in
  // which the popup is open and must not move a tile.
  Tap(0);
  EXPECT_EQ(TrayCount(), 0) << "the popup is open";
  Step();
  for (const int cellId : {0, 1, 2}) Tap(cellId);
  EXPECT_EQ(scene->calls, (Calls{"unlocks at 7", "cannot act", "0 left", "shop", "won", "win"}));
}

TEST_F(SinglePlayerBoard, AFailedBoosterGivesBackTheInputAndTheClock) {
  const Testing::ConsoleErrors errors;
  // The limit of two seconds is shorter than the wand's three, so the clock has to stand still
  // during the animation or the level would fail first.
  Start(TestLevel("AAA").With({.timerSeconds = 2}), 20);
  Press(BoosterType::MagicWand);
  // The wand is still playing, so this tap is dropped. The count of 1 further down comes from cell
  // 1 alone.
  Tap(0);
  // Runs half a second past the moment at which the wand throws.
  RunFor(3.5f);
  EXPECT_EQ(errors.lines.size(), 1);
  Tap(1);
  EXPECT_EQ(TrayCount(), 1);
  EXPECT_EQ(scene->calls, Calls{"0 left"});
  // Together with the half second since the failure, this is more than the two seconds on the
  // clock, so the level fails now and shows that time runs again.
  RunFor(2);
  EXPECT_EQ(scene->calls, (Calls{"0 left", "fail"}));
}

TEST_F(SinglePlayerBoard, TheExtraSlotEndsWithTheAttempt) {
  Start(TestLevel("AAA"), 20);
  Press(BoosterType::ExtraSlot);
  // The tray's usual limit of 7 grows by one, and a replay takes the slot away again.
  EXPECT_EQ(Get<CollectableAreaViewModel>().GameOverLimit(), 8);
  scene->OnReplayLevel.Raise();
  EXPECT_EQ(Get<CollectableAreaViewModel>().GameOverLimit(), 7);
}

TEST_F(SinglePlayerBoard, TutorialsGetTheirTilesAndTheBombIsTaughtOnce) {
  // The first five cells stay on top and the other ten form the bottom group. Cell 3 covers cell
  // 2, and cell 4 carries the bomb.
  Start(TestLevel("ABCDEABCDEABCDE")
            .With(4, BlockerType::BombBlocker)
            .Cover(3, 2)
            .With({.bombExplodeCount = 2})
            .BottomFrom(5),
        6);
  Await(Get<BoostersController>().TryShowTutorial());
  // The order matters: cell 2 cannot be taken until cell 3, which lies on it, is gone.
  EXPECT_EQ(Get<BoostersController>().GetTutorialData()->tilesInRack, (std::vector{3, 2}));

  Tap(0);
  Press(BoosterType::Undo);
  // The same move is made again after the undo, but "BombTutorial" is in the list only once.
  Tap(0);
  EXPECT_EQ(scene->calls, (Calls{"Booster", "BombTutorial", "0 left"}));
}

// The blocker is reset either way, so the undo that saves the level is paid for even when the move cannot be undone.
TEST_F(SinglePlayerBoard, TheUndoAfterABlockerFailureIsPaidForEvenIfTheMoveMatched) {
  // The bomb allows three moves, and the third is also the one that completes the three A tiles.
  // The match takes them away, so that move cannot be undone.
  Start(TestLevel("AAABBB").With(3, BlockerType::BombBlocker).With({.bombExplodeCount = 3}), 6);
  for (const int cellId : {0, 1, 2}) {
    Tap(cellId);
    RunFor(1);
  }
  ASSERT_EQ(Get<GameModel>().failReason, LevelFailReason::BombFailed);
  Get<BoostersController>().UndoFailingMove();
  // The player's only Undo is gone, although no tile came back.
  EXPECT_EQ(Get<Player::PlayerModel>().PlayerBooster().Amount(BoosterType::Undo), 0);
  EXPECT_EQ(scene->calls, (Calls{"BombTutorial", "fail", "0 left"}));
}

TEST_F(SinglePlayerBoard, LevelsAndTilesetsComeFromTheCatalogueOnly) {
  Start(TestLevel("AAA"), 1);
  // Three stray bytes fail to decode, and the unwinnable level is refused after decoding, with the
  // same kind of error. A name that is not a key in the content fails earlier, as an asset error.
  EXPECT_THROW(Await(Get<LoadLevelDataTask>().Execute("damaged")), LevelFileError);
  EXPECT_THROW(Await(Get<LoadLevelDataTask>().Execute("unwinnable")), LevelFileError);
  EXPECT_THROW(Await(Get<LoadLevelDataTask>().Execute("../content/test")), AssetError);
  // Only level 1 was put in the player's group here, yet level 99 also loads "test".
  Await(Get<LoadLevelDataTask>().Execute(99));
  EXPECT_EQ(Get<NextLevelModel>().levelId, "test");

  auto& tilesets = Get<TilesetContainer>();
  EXPECT_THROW(Await(tilesets.TryAddRange({{"../Tilesets/Tileset_1", 1}})), AssetError);
  // Each tileset starts at the given id: 1 + 0 is its tile 7 and 101 + 0 the maker. Id 100 lies
  // before the second set and matches no entry of the first, so it throws.
  Await(tilesets.TryAddRange({{"Tileset_1", 1}, {"Blocker_1", 101}}));
  EXPECT_EQ(tilesets.ResolveName(1), "Tile_7");
  EXPECT_EQ(tilesets.ResolveName(101), "TileMaker");
  EXPECT_THROW(tilesets.ResolveName(100), std::runtime_error);
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
