/*
 * Feeds lists of the rival's moves to DuelOpponentMoveController and checks how many it queues for
 * replay. Each list holds all moves so far, so the controller has to add only the part beyond what
 * it already took, and the end message goes through the same count. The duel and rival ids are set
 * before the sync starts.
 */
#include "engine/runtime/signal_bus.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/scene/duel_board.h"
#include "protocol/messages.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_signals.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Duel {
namespace {

class DuelReplayTest : public Network::CommandTest {
 protected:
  DuelReplayTest() {
    // The parked poll stays unanswered, so the moves come only from Hear.
    server.Park("/get-realtime-updates");
    scope.Bind<DuelOpponentMoveController>();
    scope.Build();
    DuelMatchModel& match = Get<DuelMatchModel>();
    match.id = "duel-3";
    match.opponent.userId = -12;
    Replay().StartSync({});
  }

  DuelOpponentMoveController& Replay() { return Get<DuelOpponentMoveController>(); }

  void Hear(std::string duelId, int64_t sender, std::vector<int> moves) {
    auto move = std::make_shared<Wire::InstantDuelMoveT>();
    move->duel_id = std::move(duelId);
    move->player_id = sender;
    move->moves = std::move(moves);
    // The signal carries no data, so the list must be in the model before it is fired.
    Get<Network::DuelNetworkModel>().moveResult = std::move(move);
    Get<SignalBus>().Fire(Network::InstantDuelMoveSignal());
  }
};

TEST_F(DuelReplayTest, OnlyTheRivalsNewMovesOfThisDuelAreQueued) {
  Hear("duel-3", 77, {4, 5, 6});
  EXPECT_EQ(Replay().QueuedMoveCount(), 0u) << "a list that names another sender is no move of the rival's";
  Hear("duel-9", -12, {4, 5, 6});
  EXPECT_EQ(Replay().QueuedMoveCount(), 0u) << "another duel's";
  Hear("duel-3", -12, {4, 5, 6});
  EXPECT_EQ(Replay().QueuedMoveCount(), 3u);
  Hear("duel-3", -12, {4, 5, 6, 9, 2});
  EXPECT_EQ(Replay().QueuedMoveCount(), 5u) << "only the two new ones";
  Hear("duel-3", -12, {4, 5, 6, 9});
  EXPECT_EQ(Replay().QueuedMoveCount(), 5u) << "a shorter list adds nothing";
  Replay().ProcessEndGameMoves({4, 5, 6, 9, 2, 8});
  EXPECT_EQ(Replay().QueuedMoveCount(), 6u) << "the end message's list brings the missed move";
}

TEST_F(DuelReplayTest, StoppingTheSyncDropsWhatWasNotReplayed) {
  Hear("duel-3", -12, {4, 5, 6});
  ASSERT_EQ(Replay().QueuedMoveCount(), 3u);
  Replay().StopSync();
  EXPECT_EQ(Replay().QueuedMoveCount(), 0u) << "the results would wait for moves that no board takes";
  // With the queue dropped, this wait has to end although no board replays anything.
  Answer(Replay().AwaitMoves(), 1);
}

}  // namespace
}  // namespace Kelvo::Lumora::Duel
