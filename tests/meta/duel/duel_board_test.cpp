#include "meta/duel/scene/duel_board.h"

#include "board/core/board_core.h"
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

  std::shared_ptr<Scope> _duel = game->CreateChild("Duel");
};

TEST_F(DuelBoardTest, ALevelThatCannotBeLoadedBuildsNoBoard) {
  const Ref<DuelBoard> board = MakeBoard(DuelSide::Player);
  board->Rebuild(*screen);
  EXPECT_ANY_THROW(Load(*board, "duel_0"));
  EXPECT_TRUE(board->Core().level->CellModels().empty());
  EXPECT_FALSE(board->Core().state->IsInProgress());
}

}  // namespace
}  // namespace Kelvo::Lumora::Duel
