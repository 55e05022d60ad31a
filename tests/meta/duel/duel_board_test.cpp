#include "meta/duel/scene/duel_board.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/core/board_core.h"
#include "board/core/core_controller.h"
#include "board/core/game_input.h"
#include "board/core/i_interaction_controller.h"
#include "board/core/level_fail_controller.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "engine/runtime/scope.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "meta/duel/duel_match_model.h"
#include "protocol/messages.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_command.h"
#include "protocol/realtime/long_polling_controller.h"
#include "protocol/realtime/long_polling_model.h"
#include "protocol/realtime/long_polling_signals.h"
#include "protocol/realtime/matchmaking_model.h"
#include "protocol/transport/remote_host.h"
#include "protocol/transport/user_credentials_model.h"
#include "tests/app/player/player_test.h"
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
    // The replay listens by long polling, whose polls here are never answered: the test hands it the rival's moves.
    _duel->BindInstance<INetworkChecker, Network::IFlatWebService>(_server);
    _duel->Bind<Network::RemoteHost>("http://127.0.0.1:0");
    _duel->Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    _duel->Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    _duel->Bind<Player::UserCredentialsModel>(dataFolder.Path() / "key");
    _duel->Bind<Network::LongPollingModel>();
    _duel->Bind<Network::MatchmakingModel>();
    _duel->Bind<Network::DuelNetworkModel>();
    _duel->Bind<Network::LongPollingCommand>();
    _duel->Bind<Network::LongPollingController>();
    _duel->Bind<DuelOpponentMoveController>();
    _duel->Build();
    DuelMatchModel& match = _duel->Resolve<DuelMatchModel>();
    match.tileIconOffset = 3;
    match.id = "duel-3";
    match.opponent.userId = -12;
  }

  Ref<DuelBoard> MakeBoard(DuelSide side) { return _duel->Make<DuelBoard>(side); }
  // A board built on the screen and loaded with `level`.
  Ref<DuelBoard> LoadedBoard(DuelSide side, std::string level) {
    const Ref<DuelBoard> board = MakeBoard(side);
    board->Rebuild(*screen);
    Load(*board, std::move(level));
    return board;
  }
  static const char* NameOf(DuelSide side) {
    return side == DuelSide::Player ? "the player's board" : "the opponent's board";
  }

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

  // The rival's whole list so far, as a move update brings it.
  void Hear(const std::vector<int>& moves) {
    auto move = std::make_shared<Wire::InstantDuelMoveT>();
    move->duel_id = "duel-3";
    move->player_id = -12;
    move->moves = moves;
    _duel->Resolve<Network::DuelNetworkModel>().moveResult = std::move(move);
    _duel->Resolve<SignalBus>().Fire(Network::InstantDuelMoveSignal());
  }

  // A free tile of a kind that the tray holds the fewest of, as a player who fills the tray would tap.
  static int UnlikeFreeTile(Game::BoardCore& core) {
    std::vector<int> free;
    for (const Game::CellModel* cell : core.level->CellModels()) {
      if (cell->Tile() && core.blockers->CanTap(*cell)) free.push_back(cell->id);
    }
    if (free.empty()) throw std::logic_error("no tile is free");
    return std::ranges::min(free, {}, [&](int id) {
      const int kind = core.level->GetCellModel(id).Tile()->data;
      int alike = 0;
      for (int slot = 0; slot < core.logicTray->OccupiedCellCount(); ++slot)
        alike += core.logicTray->TileAt(slot)->data == kind;
      return alike;
    });
  }

  std::shared_ptr<Scope> _duel = game->CreateChild("Duel");
  Ref<Player::Surroundings> _server = game->Make<Player::Surroundings>();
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
    SCOPED_TRACE(NameOf(side));
    const Ref<DuelBoard> board = LoadedBoard(side, "duel_1");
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

// A popup or a booster over the duel shuts the player's board only: the rival's board is played by the replay, whose
// taps must all land or its board parts from the rival's own.
TEST_F(DuelBoardTest, OnlyThePlayersBoardIsShutByWhatBlocksInteraction) {
  for (const DuelSide side : {DuelSide::Player, DuelSide::Opponent}) {
    SCOPED_TRACE(NameOf(side));
    const Ref<DuelBoard> board = LoadedBoard(side, "duel_1");
    Game::BoardCore& core = board->Core();
    core.interaction->AddBlocker(Game::GameInteractionBlocker::Popup);
    EXPECT_EQ(core.inputListener->IsLayerDeactive(), side == DuelSide::Player);
    EXPECT_EQ(TapAnyTile(*board), side == DuelSide::Opponent);
    core.interaction->RemoveBlocker(Game::GameInteractionBlocker::Popup);
    EXPECT_FALSE(core.inputListener->IsLayerDeactive());
    board->Drop();
  }
}

// A rival's list that has gone its own way, or a bogus one, fills the rival's tray here with tiles that never match.
// The board must end as failed and take no more of the list, or the results, which wait for the replay to run dry,
// would wait for ever.
TEST_F(DuelBoardTest, AListThatFillsTheRivalsTrayFailsItsBoardAndEndsTheReplay) {
  const Ref<DuelBoard> board = LoadedBoard(DuelSide::Opponent, "duel_1");
  Game::BoardCore& core = board->Core();
  DuelOpponentMoveController& replay = _duel->Resolve<DuelOpponentMoveController>();
  replay.StartSync(Weak<DuelBoard>(board.Get()));
  replay.StartMoveQueue();

  std::vector<int> moves;
  while (moves.size() < 10) {
    moves.push_back(UnlikeFreeTile(core));
    Hear(moves);
    RunFor(1.f);
  }
  EXPECT_FALSE(core.state->IsInProgress()) << "a tray full of unlike tiles leaves the rival's board in play";
  EXPECT_EQ(core.state->failReason, Game::LevelFailReason::CollectableArea);
  const Task<> replayed = replay.AwaitMoves();
  EXPECT_TRUE(RunUntil([&] { return replayed.IsDone(); }, 5)) << "the replay still holds moves for a failed board";
  EXPECT_EQ(replay.QueuedMoveCount(), 0u);
  replay.StopSync();
  board->Drop();
}

}  // namespace
}  // namespace Kelvo::Lumora::Duel
