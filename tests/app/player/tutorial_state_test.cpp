/*
 * Checks that tutorial tables load with their names turned into enum values, that the bomb
 * condition picks the right cell and popup offset, and that completions survive a restart. The
 * fixture ships its three tables in the constructor, before SetUp starts the process, so they are
 * there at the first start. The board for the bomb test is built by hand in a scope of its own.
 */
#include "board/model/level_model.h"
#include "board/model/level_model_pool.h"
#include "tests/app/player/player_test.h"
#include "tutorials/blocker_tutorial_config.h"
#include "tutorials/booster_tutorial_config.h"
#include "tutorials/new_blocker_tutorial_config.h"
#include "tutorials/tutorial_condition.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

class TutorialState : public Player::PlayerTest {
 protected:
  TutorialState() {
    // Two of the bomb matches are for id_40: the first gives offset 1 to cells it does not name,
    // the second gives 2 to cell 1. The third belongs to another level.
    Ship("BlockerTutorialConfig", R"({"tutorials": [{"levelId": "id_12", "blockerType": "GlueBlocker"}],
        "rangeTutorials": [{"levelIds": ["id_40"], "condition": {"type": "BombTutorial", "bombLevelIdMatches": [
          {"levelId": "id_40", "otherCellIdOffset": 1},
          {"levelId": "id_40", "cellIds": [1], "cellIdContainsOffset": 2},
          {"levelId": "id_41", "otherCellIdOffset": 3}]}}]})");
    Ship("NewBlockerTutorialConfig", R"({"tutorials": [{"blockerType": "IceBlocker", "levelIds": ["id_8", "id_9"]}]})");
    Ship("BoosterTutorialConfig", R"({"tutorials": [{"boosterType": "Wand"}]})");
  }
};

TEST_F(TutorialState, TablesNameTheirEnumerators) {
  EXPECT_EQ(Get<BlockerTutorialConfig>().FindTutorial("id_12")->blockerType, Game::BlockerType::GlueBlocker);
  EXPECT_EQ(Get<NewBlockerTutorialConfig>().GetTutorialDataFromBlockerType(Game::BlockerType::IceBlocker)->levelIds,
            (std::vector<std::string>{"id_8", "id_9"}));
  // A name that is no booster type makes resolving the table throw, rather than dropping the row.
  EXPECT_THROW(Get<BoosterTutorialConfig>(), AssetError);
}

TEST_F(TutorialState, TheBombTutorialPointsAtTheFirstBombWithOneMoveLeft) {
  const auto board = scope.CreateChild("Board");
  board->Bind<Game::LevelModelPool>();
  board->Bind<Game::LevelModel>();
  board->Build();
  auto& pool = board->Resolve<Game::LevelModelPool>();
  auto& level = board->Resolve<Game::LevelModel>();
  std::vector<Game::BombBlockerModel*> bombs;
  for (int id = 0; id < 3; ++id) {
    auto& cell = pool.SpawnCellModel(id, Game::CellGroupParent::Top, &pool.SpawnTileModel(1, id));
    cell.blockerModel = bombs.emplace_back(&pool.SpawnBlockerModel<Game::BombBlockerModel>());
    bombs.back()->counter = 2;
    level.AddCell(cell);
  }
  level.SetData({.levelName = "id_40"});

  BlockerRangeTutorialData& tutorial = *Get<BlockerTutorialConfig>().FindRangeTutorial("id_40");
  int calls = 0;
  tutorial.condition->OnConditionMet.Subscribe(probe.Get(), [&] { ++calls; });
  tutorial.condition->SetData(level, tutorial);
  tutorial.condition->CheckCondition();
  // The first check found every counter at 2 and reported nothing. Now cells 1 and 2 both qualify,
  // and the first of them is highlighted. The offset is 2 because the second match names cell 1;
  // the general match would give 1.
  bombs[1]->counter = bombs[2]->counter = 1;
  tutorial.condition->CheckCondition();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tutorial.highlightedCells, std::vector{1});
  EXPECT_EQ(tutorial.popupOffset, 2);
}

TEST_F(TutorialState, CompletionsAreStoredAndTheLegacyFlagOutlastsAReset) {
  Get<TutorialModel>().OnTutorialCompleted(TutorialType::FirstLevel);
  Get<TutorialModel>().OnBoosterTutorialCompleted(BoosterType::Undo);
  // The same booster is reported twice and must still appear once in the stored list.
  Get<TutorialModel>().OnBoosterTutorialCompleted(BoosterType::Undo);
  Restart();
  auto& model = Get<TutorialModel>();
  EXPECT_TRUE(model.IsFirstLevelTutorialCompleted());
  EXPECT_FALSE(model.IsTownTutorialCompleted());
  EXPECT_EQ(model.GetBoosterTutorialList(), std::vector{BoosterType::Undo});

  // The older flag is put into storage by hand. The town tutorial, not completed a moment ago,
  // then counts as completed although the model has been reset.
  Stored().SetInt("TutorialCompleted", 1);
  model.ResetTutorial();
  EXPECT_TRUE(model.IsTownTutorialCompleted());
}

}  // namespace
}  // namespace Kelvo::Lumora::Tutorials
