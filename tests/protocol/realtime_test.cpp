/*
 * Tests long polling and the matchmaking built on it, against a server that parks polls until the
 * test releases an answer. Deliver answers the outstanding poll with packed events, the
 * controllers pass them on to models, signals and callbacks, and the tests follow this through the
 * news string and counts of log lines. Something must have started a poll before Deliver is
 * called, because it waits until the answer has been read.
 */
#include "meta/duel/duel_match_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "protocol/messages.h"
#include "protocol/realtime/duel_network_model.h"
#include "protocol/realtime/long_polling_controller.h"
#include "protocol/realtime/long_polling_signals.h"
#include "protocol/realtime/matchmaking_controller.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Network {
namespace {

constexpr const char* PollPath = "/get-realtime-updates";
constexpr const char* StartPath = "/start-matchmaking";

class RealtimeTest : public CommandTest {
 protected:
  RealtimeTest() { server.Park(PollPath); }

  template <class Update>
  static void AddEvent(Wire::GetRealtimeUpdatesResponseT& poll, int64_t id, Update update) {
    Wire::RealtimeEvent event{.id = id};
    event.update.Set(std::move(update));
    Add(poll.updates) = Wire::PackRealtimeEvent(event);
  }

  // Answers the outstanding poll, and waits until the answer has been read.
  void Deliver(const Wire::GetRealtimeUpdatesResponseT& poll) {
    const auto handled = [this] { return log.Count("] GetNext longPolling"); };
    // Counted before the release: if the answer were handled first, the count would already
    // include it and the wait could not succeed.
    const int before = handled();
    server.Release(PollPath, {.body = Packed(poll)});
    // A failed ASSERT returns from this helper only, so the calling test still runs on, marked as
    // failed.
    ASSERT_TRUE(PumpUntil([&] { return handled() > before; }));
  }

  template <class Match>
  void DeliverMatch(Wire::MatchmakingType type, Match match, const std::string& ticket) {
    Wire::MatchFoundT found;
    found.type = type;
    found.ticket_id = ticket;
    found.match.Set(std::move(match));
    Add(found.opponents).user_id = 8;
    Wire::GetRealtimeUpdatesResponseT poll;
    AddEvent(poll, 1, found);
    Deliver(poll);
  }

  // The first callback reports a match and the second a search that has begun. Both append to
  // news, so its text shows which ran and in what order.
  Task<bool> Search(MatchmakingType type, const std::string& ticket) {
    Wire::StartMatchmakingResponseT started;
    started.ticket_id = ticket;
    Reply(StartPath, started);
    return Get<MatchmakingController>().StartMatchmaking(
        type, probe, [this] { news += "found "; }, [this] { news += "started "; });
  }

  int PollsSent() const { return log.Count("Send request with last seen id"); }
  LongPollingController& Polling() { return Get<LongPollingController>(); }

  std::string news;
};

TEST_F(RealtimeTest, OnePollServesAllListenersAndTheLastReplyIsStillAnnounced) {
  Get<SignalBus>().On<InstantDuelMoveSignal>().Subscribe(probe.Get(), [this] {
    news += Get<DuelNetworkModel>().moveResult->duel_id;
    // Every announcement ends in an exception, and neither the later move in the same reply nor
    // the next poll may suffer from it.
    throw std::runtime_error("A failing receiver");
  });
  Wire::GetRealtimeUpdatesResponseT poll;
  Wire::InstantDuelMoveT move;
  move.duel_id = "a";
  AddEvent(poll, 9, move);
  // An entry with no event packed into it stands between the two moves; "b" must be announced all
  // the same.
  Add(poll.updates);
  move.duel_id = "b";
  AddEvent(poll, 7, move);

  Polling().Start("one");
  Polling().Start("two");
  Polling().Stop("one");
  Deliver(poll);
  Polling().Stop("two");
  // The same event ids come a second time and are announced again, so ids do not serve to drop
  // repeats. The poll was already out when the last listener left, and its answer still counts.
  Deliver(poll);
  EXPECT_EQ(news, "abab");
  // A second listener sends no poll of its own while one is out. The first answer finds "two"
  // listening and leads to the second poll; the last answer finds nobody and leads to none.
  EXPECT_EQ(PollsSent(), 2);
  // The id of the last event in the list is sent, not the highest one: 9 came first and 7 last.
  EXPECT_EQ(Sent<Wire::GetRealtimeUpdatesRequestT>(PollPath).last_seen_id, 7);
}

TEST_F(RealtimeTest, FailedPollsAreRetriedEverySecondWhileSomebodyListens) {
  server.Answer(PollPath, {.status = 502, .body = "<html>Bad gateway</html>"});
  Polling().Start("one");
  for (const int failures : {1, 2, 3}) {
    ASSERT_TRUE(PumpUntil([&] { return log.Count("LongPolling failed") == failures; }));
    // After 0.9 seconds no new poll is out, and within 0.2 more there is one, which puts the pause
    // at about a second. In the third round the listener leaves during the pause, and no fourth
    // poll follows.
    RunFor(0.9f);
    EXPECT_EQ(PollsSent(), failures);
    if (failures == 3) Polling().Stop("one");
    RunUntil([&] { return PollsSent() > failures; }, 0.2f);
  }
  EXPECT_EQ(PollsSent(), 3);
}

TEST_F(RealtimeTest, AMatchThatOvertakesItsTicketIsAcceptedOnceTheTicketArrives) {
  // The ticket's reply is held for 3 seconds, so the match arrives while the search does not yet
  // know its own ticket. It has to be kept until then, and "started" still comes before "found".
  http->HoldPath(StartPath, 3);
  const auto search = Search(MatchmakingType::InstantDuel, "ours");
  Wire::InstantDuelMatchT duel;
  duel.level = 4;
  DeliverMatch(Wire::MatchmakingType::INSTANT_DUEL, duel, "ours");
  // A poll without events in between must not make the search forget the match it keeps.
  Deliver({});
  EXPECT_TRUE(Answer(search));
  EXPECT_EQ(news, "started found ");
  EXPECT_EQ(Get<Duel::DuelMatchModel>().level, "duel_4");
}

// A match for the ticket that the search holds ends the search within the reply that brought it, so that no further
// poll leaves for a listener about to go: the server would hold that one until it gave up on it.
TEST_F(RealtimeTest, AMatchForTheTicketHeldEndsTheSearchAndThePollingWithItsReply) {
  const auto search = Search(MatchmakingType::KnightsChallenge, "ours");
  Play(0.5f);
  ASSERT_EQ(news, "started ");
  DeliverMatch(Wire::MatchmakingType::KNIGHTS_CHALLENGE, Wire::KnightsChallengeMatchT(), "ours");
  ASSERT_TRUE(search.IsDone());
  EXPECT_TRUE(search.Result());
  // Leaves a second for a stray poll to show itself; the first must remain the only one.
  Play(1);
  EXPECT_EQ(PollsSent(), 1);
}

TEST_F(RealtimeTest, OnlyOurTicketCountsAndOnlyUntilTheDeadline) {
  const auto deliver = [this](const std::string& ticket) {
    DeliverMatch(Wire::MatchmakingType::KNIGHTS_CHALLENGE, Wire::KnightsChallengeMatchT(), ticket);
  };
  http->HoldPath(StartPath, 10);
  const auto search = Search(MatchmakingType::KnightsChallenge, "ours");
  deliver("theirs");
  EXPECT_FALSE(Answer(search));
  // The search gives up at about 31 seconds on the runtime's clock, 10 of which went by before its
  // ticket arrived.
  EXPECT_NEAR(runtime.Time(), 31, 0.1);
  // The right ticket comes after the deadline. The poll still out brings it in, but no match is
  // reported and no third poll leaves.
  deliver("ours");
  Play(1);
  EXPECT_EQ(news, "started ");
  EXPECT_EQ(PollsSent(), 2);

  const auto second = Search(MatchmakingType::KnightsChallenge, "next");
  deliver("next");
  EXPECT_TRUE(Answer(second));
  EXPECT_EQ(Get<Knights::KnightsChallengeModel>().opponent.userId, 8);
}

TEST_F(RealtimeTest, ACancelEndsTheSearchAndWithdrawsOnlyATicketThatHasArrived) {
  constexpr auto Type = MatchmakingType::InstantDuel;
  // A reply with an empty ticket fails the search before either callback runs.
  EXPECT_FALSE(Answer(Search(Type, ""), 1));
  EXPECT_EQ(news, "");

  const auto early = Search(Type, "early");
  // Cancelled before the ticket's reply is in, so there is no ticket to withdraw and no cancel
  // request goes out.
  Answer(Get<MatchmakingController>().CancelMatchmaking(Type));
  EXPECT_FALSE(Answer(early, 1));
  EXPECT_TRUE(server.Requests("/cancel-matchmaking").empty());

  const auto search = Search(Type, "ours");
  Play(1);
  Answer(Get<MatchmakingController>().CancelMatchmaking(Type));
  // Read without waiting for the search: it must already be over when the cancel is answered.
  EXPECT_FALSE(search.Result());
  EXPECT_EQ(Sent<Wire::CancelMatchmakingRequestT>("/cancel-matchmaking").ticket_id, "ours");
}

}  // namespace
}  // namespace Kelvo::Lumora::Network
