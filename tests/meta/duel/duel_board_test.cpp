#include "meta/duel/scene/duel_board.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/core/board_core.h"
#include "board/core/core_controller.h"
#include "board/core/game_input.h"
#include "board/core/level_fail_controller.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "engine/runtime/scope.h"
#include "meta/duel/duel_match_model.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Duel {
namespace {

// A side's board as the duel scene makes it, on the shipped duel levels.
class DuelBoardTest : public Testing::SceneTest {
 protected:
  DuelBoardTest() {
    _duel->Bind<DuelMatchModel>();
    _duel->Bind<MainScene::SilentDevice, Ui::IMainAudioController, Services::IHaptic>();
    _duel->Build();
    _duel->Resolve<DuelMatchModel>().tileIconOffset = 3;
  }

  Ref<DuelBoard> MakeBoard(DuelSide side) { return _duel->Make<DuelBoard>(side); }

  void Load(DuelBoard& board, std::string level) {
    _duel->Resolve<DuelMatchModel>().level = std::move(level);
    Await(board.BoardScope().Resolve<LoadDuelLevelTask>().Execute());
  }

  // Taps the first free tile as the player or the replay would; whether the board took it.
  static bool TapAnyTile(DuelBoard& board) {
    Game::BoardCore& core = board.Core();
    const auto& cells = core.level->CellModels();
    const auto free =
        std::ranges::find_if(cells, [&](const Game::CellModel* cell) { return core.blockers->CanTap(*cell); });
    if (free == cells.end()) return false;
    bool taken = false;
    core.core->OnCellUpValidated.Subscribe(&board, [&](int) { taken = true; });
    core.input->OnPointerUp((*free)->id);
    core.core->OnCellUpValidated.Unsubscribe(&board);
    return taken;
  }

  std::shared_ptr<Scope> _duel = game->CreateChild("Duel");
};

TEST_F(DuelBoardTest, ALevelThatCannotBeLoadedBuildsNoBoard) {
  const Ref<DuelBoard> board = MakeBoard(DuelSide::Player);
  board->Rebuild(*screen);
  EXPECT_ANY_THROW(Load(*board, "duel_0"));
  EXPECT_TRUE(board->Core().level->CellModels().empty());
  EXPECT_FALSE(board->Core().state->IsInProgress());
}

// The scene is reused from match to match. A bomb that went off in one match leaves its board failed with the bomb's
// reason and its input layer shut; the next match's board, on either side, must take its first tap as any other.
TEST_F(DuelBoardTest, TheNextMatchsBoardKeepsNothingOfABombThatEndedTheLastOne) {
  for (const DuelSide side : {DuelSide::Player, DuelSide::Opponent}) {
    SCOPED_TRACE(side == DuelSide::Player ? "the player's board" : "the opponent's board");
    const Ref<DuelBoard> board = MakeBoard(side);
    board->Rebuild(*screen);
    Load(*board, "duel_1");
    Game::BoardCore& first = board->Core();
    // What an exploding bomb does to its board.
    board->BoardScope().Resolve<Game::LevelFailController>().OnBombExploded();
    first.inputListener->BlockInputLayer(true);
    first.core->LevelFail();
    ASSERT_FALSE(TapAnyTile(*board));

    board->Rebuild(*screen);
    Load(*board, "duel_2");
    Game::BoardCore& next = board->Core();
    EXPECT_EQ(next.state->failReason, Game::LevelFailReason::None);
    EXPECT_TRUE(TapAnyTile(*board)) << "the first tap of the next match is refused";
    EXPECT_TRUE(next.state->IsInProgress()) << "the first tap of the next match fails its board";
    EXPECT_EQ(next.logicTray->OccupiedCellCount(), 1);
    board->Drop();
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Duel
