/*
 * Drives the duel's event model, prize ledger and move and end calls against a loopback server.
 * Event configs and win counts go in through DuelEventReceiver, and the prize cases read the
 * result as coins and stars gained on the player's record. A win may be paid by its verdict or by
 * a later server count, so those cases check that the two together pay it once. Wins of an ended
 * event are settled through a separate request for its last count, and until then the event waits
 * in a stored list. An event has to be applied before its counts, because the first count becomes
 * the base that later ones are measured from.
 */
#include <atomic>
#include <map>
#include <nlohmann/json.hpp>

#include "analytics/firebase_recommended_analytics.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/duel_prize_ledger.h"
#include "meta/duel/network/duel_commands.h"
#include "meta/duel/network/duel_event_receiver.h"
#include "meta/town/model/town_model.h"
#include "protocol/messages.h"
#include "tests/protocol/command_test.h"
#include "tests/support/no_reports.h"

namespace Kelvo::Lumora::Duel {
namespace {

class DuelNetworkTest : public Network::CommandTest {
 protected:
  DuelNetworkTest() {
    scope.Bind<DuelEventModel>();
    scope.Bind<DuelMatchModel>();
    scope.Bind<DuelEventReceiver>();
    scope.Bind<DuelPrizeLedger>();
    scope.Bind<Analytics::FirebaseRecommendedAnalytics>();
    scope.Bind<Testing::NoReports, Services::IAppsFlyerService, Services::IFirebaseController>();
    scope.Bind<Town::TownModel>();
    scope.Bind<InstantDuelMoveWebCommand>();
    scope.Bind<InstantDuelMoveRemoteTask>();
    scope.Bind<InstantDuelEndWebCommand>();
    scope.Bind<InstantDuelEndRemoteTask>();
    scope.Build();
    // Set after Build, when the model can be resolved. The move call takes its duel id from here,
    // which the move test checks as "duel-7".
    Get<DuelMatchModel>().id = "duel-7";
  }

  // A price is nested twice: a COIN item inside an ITEM cost. Each level carries a type field
  // beside its union, and both are set to the same kind.
  static Wire::CostT Coins(int64_t amount) {
    Wire::CostT cost;
    cost.cost_type = Wire::CostType::ITEM;
    Wire::ItemCostT price;
    price.item = std::make_unique<Wire::ItemT>();
    price.item->type = Wire::ItemType::COIN;
    price.item->data.Set(Wire::CoinT{.amount = amount});
    cost.cost_data.Set(std::move(price));
    return cost;
  }

  // The id is above 2,147,483,647, so a signed 32-bit integer anywhere on its way would spoil the
  // id checks. With 3 wins to a star and 2 stars at most, the stars are used up at 6 wins. A win
  // brings 200 coins.
  static Wire::EventT DuelEvent(int64_t secondsLeft, bool eligible) {
    Wire::EventT event;
    event.event_id = 3'000'000'001;
    event.event_type = Wire::EventType::INSTANT_DUEL;
    event.event_duration_seconds = secondsLeft;
    event.eligible_to_join = eligible;
    Wire::InstantDuelEventConfigT config;
    config.play_cost = std::make_unique<Wire::CostT>(Coins(100));
    config.exit_cost = std::make_unique<Wire::CostT>(Coins(50));
    std::vector<std::unique_ptr<Wire::ItemT>> reward;
    AddCoins(reward, 200);
    config.reward = std::move(reward.front());
    config.star_win_count = 3;
    config.max_star_count = 2;
    event.config.Set(std::move(config));
    return event;
  }

  DuelEventModel& Event() { return Get<DuelEventModel>(); }
  // The server's count of the player's wins, as the hub hands it on.
  void Wins(int count) {
    Wire::UserEventStateDataUnion state;
    state.Set(Wire::InstantDuelUserEventStateT{.win_count = count});
    Get<DuelEventReceiver>().ApplyUserState(state);
  }
};

TEST_F(DuelNetworkTest, TheEventGivesItsPricesAndCountsWinsTowardsItsStars) {
  Get<DuelEventReceiver>().ApplyEvent(DuelEvent(3600, true));
  EXPECT_EQ(Event().cost, 100);
  EXPECT_EQ(Event().exitCost, 50);
  EXPECT_EQ(Event().reward, 200);
  EXPECT_FALSE(Event().isPreview);
  EXPECT_TRUE(Event().IsEventActive());

  // The current count is the remainder towards the next star. 7 wins are two stars and 1 over, but
  // both stars are taken, so none can be won; 4 wins are one star and 1 over, with one star still
  // open; 6 wins use up both stars exactly, with 0 over.
  for (const auto& [wins, total, current, canWinStar] :
       {std::tuple(7, 7, 1, false), std::tuple(4, 4, 1, true), std::tuple(6, 6, 0, false)}) {
    Event().Update(Wire::InstantDuelUserEventStateT{.win_count = wins});
    EXPECT_EQ(Event().totalWinCount, total) << wins;
    EXPECT_EQ(Event().currentWinCount, current) << wins;
    EXPECT_EQ(Event().CanWinStar(), canWinStar) << wins;
  }
  // 65536 times 65536 is 2 to the 32nd, which becomes 0 when cut to 32 bits. The 6 wins left by
  // the loop would then seem past the limit, and no star could be won.
  Event().starWinCount = 65536;
  Event().maxStarCount = 65536;
  EXPECT_TRUE(Event().CanWinStar()) << "a rule of many stars of many wins is not cut to 32 bits";
  Event().starWinCount = 3;
  Event().maxStarCount = 2;

  Get<DuelEventReceiver>().FinishEvent();
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_EQ(Event().cost, 100) << "the prices stay";
  // The loop's last case left the total at 6, so a count of 9 that was taken in would show here.
  Event().starWinCount = 0;
  Event().Update(Wire::InstantDuelUserEventStateT{.win_count = 9});
  EXPECT_EQ(Event().totalWinCount, 6) << "without a star rule nothing is counted";

  // Two separate inputs are checked: a player who is not eligible gets a preview, and zero seconds
  // left make the event inactive.
  Get<DuelEventReceiver>().ApplyEvent(DuelEvent(0, false));
  EXPECT_TRUE(Event().isPreview);
  EXPECT_FALSE(Event().IsEventActive()) << "an event at its end is over";
}

// The server counts a win as it takes the won board; a verdict that never reached the game is paid when the count shows
// it, with a star for each third win up to the event's two, and never twice.
TEST_F(DuelNetworkTest, WinsThatTheServerCountedButTheGameNeverPaidArePaidOnce) {
  Get<DuelEventReceiver>().ApplyEvent(DuelEvent(3600, true));
  auto& prizes = Get<DuelPrizeLedger>();
  auto& match = Get<DuelMatchModel>();
  match.state = DuelMatchState::Win;
  // The captures copy the balances when the lambda is made, so each call gives the gain since
  // then. It therefore has to be made before the first count that could pay.
  const auto paid = [this, coins = Me().Coin(), stars = Me().Star()] {
    return std::pair(Me().Coin() - coins, Me().Star() - stars);
  };

  Wins(1);
  EXPECT_EQ(paid(), std::pair(int64_t{0}, 0)) << "the first count of an event was paid where it was won";
  // The first count set the base at 1 and this verdict pays one win, which together cover the
  // server's 2. The next count therefore finds nothing owed.
  prizes.PayWin(false);
  Wins(2);
  EXPECT_EQ(paid(), std::pair(int64_t{200}, 0)) << "the verdict paid the second win";

  // Paying the third win from the count here would pay it again when the verdict arrives, so the
  // count alone must not pay during a match.
  match.state = DuelMatchState::InProgress;
  Wins(3);
  EXPECT_EQ(paid(), std::pair(int64_t{200}, 0)) << "a match that waits for its verdict is paid by the verdict";

  match.state = DuelMatchState::Win;
  // Each row gives the running gain. Count 3 pays the win held back above: 400 coins and the star
  // of the third win. The repeated 3 adds nothing. Count 9 pays six more wins, 1200 coins, but
  // only the star at 6, as the event allows two. The lower count of 8 neither pays nor takes back.
  for (const auto& [count, coins, stars] :
       {std::tuple(3, 400, 1), std::tuple(3, 400, 1), std::tuple(9, 1600, 2), std::tuple(8, 1600, 2)}) {
    Wins(count);
    EXPECT_EQ(paid(), std::pair(int64_t{coins}, stars)) << count << " wins";
  }

  Wire::EventT next = DuelEvent(3600, true);
  // The changed id is what makes this another event: its first count, 4, is a new base rather than
  // a fall from 9.
  next.event_id += 1;
  Get<DuelEventReceiver>().ApplyEvent(std::move(next));
  Wins(4);
  // The argument grants the star along with the 200 coins, which takes the gain from 1600 and 2 to
  // 1800 and 3. Count 5 is then already covered by the base of 4 and this win.
  prizes.PayWin(true);
  Wins(5);
  EXPECT_EQ(paid(), std::pair(int64_t{1800}, 3)) << "a new event counts from its own first count";

  // The record from the server replaces the balances, so the gain is read again afterwards. The
  // count then rises from 5 to 7 without a payment, since the two wins may already be inside that
  // record.
  Me().UpdateWithNetworkPlayer(Wire::PlayerT());
  const auto afterRecord = paid();
  Wins(7);
  EXPECT_EQ(paid(), afterRecord) << "the server's record holds what another device paid";
}

// A duel of the new event won while the server is asked for the ended event's last count is paid, and so are the ended
// event's wins that the server counted beyond those paid: each once.
TEST_F(DuelNetworkTest, AWinWhileTheEndedEventIsAskedForLeavesItsUnpaidWinsToBePaid) {
  constexpr std::string_view StatesPath = "/multiple-user-event-state";
  const std::string path(StatesPath);
  Get<DuelEventReceiver>().ApplyEvent(DuelEvent(3600, true));
  auto& prizes = Get<DuelPrizeLedger>();
  Get<DuelMatchModel>().state = DuelMatchState::Win;
  const auto paid = [this, coins = Me().Coin(), stars = Me().Star()] {
    return std::pair(Me().Coin() - coins, Me().Star() - stars);
  };
  Wins(1);
  // The server takes a second won board, whose verdict never comes, and the event ends.
  Wire::EventT next = DuelEvent(3600, true);
  next.event_id += 1;
  Get<DuelEventReceiver>().ApplyEvent(std::move(next));

  // Parking holds the request open without an answer, which gives the test time to win a duel of
  // the new event in between. It has to come before the new event's first count.
  server.Park(path);
  Wins(0);
  ASSERT_TRUE(PumpUntil([&] { return server.Requests(path).size() == 1; }));
  EXPECT_EQ(Sent<Wire::MultipleUserEventStateRequestT>(path).event_ids, std::vector<int64_t>{3'000'000'001});
  prizes.PayWin(false);
  Wins(1);
  EXPECT_EQ(paid(), std::pair(int64_t{200}, 0)) << "the new event's verdict paid its win";

  // The ended event had 1 win in its base and the server's last count is 2, so one win of 200
  // coins is owed. The new event's win was paid meanwhile and must not be taken for it.
  Wire::MultipleUserEventStateResponseT answer;
  answer.event_state.emplace_back().Set(Wire::InstantDuelUserEventStateT{.win_count = 2});
  server.Release(path, {.body = Packed(std::move(answer))});
  ASSERT_TRUE(PumpUntil([&] { return paid().first == 400; })) << "the ended event's second win was lost";
  Play(1);
  EXPECT_EQ(paid(), std::pair(int64_t{400}, 0));

  // The same count again must bring neither a payment nor another request for the ended event.
  Wins(1);
  Play(1);
  EXPECT_EQ(paid(), std::pair(int64_t{400}, 0));
  EXPECT_EQ(server.Requests(path).size(), 1u) << "the ended event is settled";
}

// Events that end one after the other while the server cannot be asked about them are each settled later, oldest first
// and each once; so is the one ended event that an older game kept.
TEST_F(DuelNetworkTest, EventsThatEndBeforeTheFirstIsSettledArePaidEach) {
  const std::string path = "/multiple-user-event-state";
  constexpr int64_t First = 3'000'000'001;
  using Request = Testing::LoopbackServer::Request;
  // The ids are returned as a copy, so they outlive the envelope that is unpacked inside the
  // lambda.
  const auto idsOf = [](const Request& request) {
    auto envelope = Wire::UnpackRequest(AsBytes(request.body));
    return Wire::BodyOf<Wire::MultipleUserEventStateRequestT>(envelope)->event_ids;
  };
  // The server's final counts of the ended events; it answers nothing while it fails.
  const std::map<int64_t, int> counted{{First - 1, 1}, {First, 2}, {First + 1, 3}};
  // Atomic, so that a handler running on another thread can read it while the test changes it.
  std::atomic<bool> failing = true;
  server.Handle(path, [&](const Request& request) -> Testing::LoopbackServer::Reply {
    if (failing) return {.status = 503};
    Wire::MultipleUserEventStateResponseT answer;
    for (const int64_t id : idsOf(request)) {
      if (const auto count = counted.find(id); count != counted.end()) {
        answer.event_state.emplace_back().Set(Wire::InstantDuelUserEventStateT{.win_count = count->second});
      }
    }
    return {.body = Packed(std::move(answer))};
  });
  // Joins the ids of all requests in the order they came, failed ones included, so the retries
  // have to be told apart by their position.
  const auto asked = [&] {
    std::vector<int64_t> ids;
    for (const Request& request : server.Requests(path)) std::ranges::copy(idsOf(request), std::back_inserter(ids));
    return ids;
  };
  Get<DuelMatchModel>().state = DuelMatchState::Win;
  const auto paid = [this, coins = Me().Coin(), stars = Me().Star()] {
    return std::pair(Me().Coin() - coins, Me().Star() - stars);
  };
  // An older game kept its one ended event as a single record, with nothing paid in it.
  Get<KelvoLib::IDataPersistenceWithDeletionList>().SetObject(DuelPrizeLedger::EndedPrefsKey,
                                                              std::pair<int64_t, int64_t>(First - 1, 0), true);

  // Each event is counted once and ends with one more won board than that, whose verdict never came.
  for (int64_t id = First; id <= First + 2; ++id) {
    Wire::EventT event = DuelEvent(3600, true);
    event.event_id = id;
    Get<DuelEventReceiver>().ApplyEvent(std::move(event));
    // The base is 1 for the first event and 0 for the second. Against the server's 2 and 3 this
    // leaves 1 and 3 unpaid wins, and the older record adds 1 - 0 = 1.
    Wins(id == First ? 1 : 0);
    Play(1);
  }
  EXPECT_EQ(paid(), std::pair(int64_t{0}, 0)) << "nothing is paid while the server cannot be asked";

  // At each grant the entry that it pays is already gone from the stored list, so the save that follows the grant
  // commits the prize and the entry's end together.
  std::vector<size_t> leftAtGrants;
  // Three updates are expected for five wins, so all wins owed for one event arrive in a single
  // grant.
  Me().OnPlayerModelUpdated.Subscribe(probe.Get(), [&] {
    leftAtGrants.push_back(Get<KelvoLib::IDataPersistenceWithDeletionList>()
                               .GetObject<std::vector<std::pair<int64_t, int64_t>>>(DuelPrizeLedger::EndedPrefsKey)
                               .value_or(std::vector<std::pair<int64_t, int64_t>>())
                               .size());
  });
  failing = false;
  const size_t failed = asked().size();
  // A further count of the running event sets off the new attempt; it pays nothing itself, since
  // it is still 0.
  Wins(0);
  Play(1);
  std::vector<int64_t> settled = asked();
  // Cuts off the ids asked for while the server failed, which leaves the successful round alone.
  settled.erase(settled.begin(), settled.begin() + static_cast<std::ptrdiff_t>(failed));
  EXPECT_EQ(settled, (std::vector<int64_t>{First - 1, First, First + 1})) << "oldest first, each on its own";
  EXPECT_EQ(paid(), std::pair(int64_t{5 * 200}, 1)) << "1 + 1 + 3 unpaid wins, the last event's third a star";
  EXPECT_EQ(leftAtGrants, (std::vector<size_t>{2, 1, 0})) << "each grant's save holds its entry's end";

  Wins(0);
  Play(1);
  EXPECT_EQ(asked().size(), failed + 3) << "every ended event is settled";
  EXPECT_EQ(paid(), std::pair(int64_t{5 * 200}, 1));
}

TEST_F(DuelNetworkTest, EndedEventsThatTheServerNeverAnswersForAreKeptToTheNewest) {
  server.Answer("/multiple-user-event-state", {.status = 503});
  Get<DuelMatchModel>().state = DuelMatchState::Win;
  constexpr int64_t First = 3'000'000'001;
  // One event more than the limit has to end, and one more has to run. With a limit of 3, five
  // events would start and four would end, and the list would keep the second to the fourth.
  const int64_t last = First + int64_t{DuelPrizeLedger::MaxEndedEvents} + 1;
  for (int64_t id = First; id <= last; ++id) {
    Wire::EventT event = DuelEvent(3600, true);
    event.event_id = id;
    Get<DuelEventReceiver>().ApplyEvent(std::move(event));
    Wins(0);
    Play(0.1f);
  }
  const auto ended =
      Get<KelvoLib::IDataPersistenceWithDeletionList>().GetObject<std::vector<std::pair<int64_t, int64_t>>>(
          DuelPrizeLedger::EndedPrefsKey);
  ASSERT_TRUE(ended);
  ASSERT_EQ(ended->size(), DuelPrizeLedger::MaxEndedEvents);
  EXPECT_EQ(ended->front().first, First + 1) << "the oldest is forgotten";
  EXPECT_EQ(ended->back().first, last - 1) << "the running event is not among them";
}

TEST_F(DuelNetworkTest, EveryMoveCallCarriesTheWholeListAndTheEndSaysHowThePlayerLeft) {
  Reply("/instant-duel-move", Wire::InstantDuelMoveResponseT());
  EXPECT_TRUE(Answer(Get<InstantDuelMoveRemoteTask>().Execute({12, 40, 7})));
  const auto moves = Sent<Wire::InstantDuelMoveRequestT>("/instant-duel-move");
  EXPECT_EQ(moves.duel_id, "duel-7");
  EXPECT_EQ(moves.moves, (std::vector<int>{12, 40, 7}));

  using enum DuelPlayerMatchState;
  // A match still in progress is reported as EXIT, the same as a deliberate exit, because ending
  // it then means that the player left.
  for (const auto& [state, status] : {std::pair(InProgress, Wire::InstantDuelEndStatus::EXIT),
                                      {Win, Wire::InstantDuelEndStatus::WIN},
                                      {Timeout, Wire::InstantDuelEndStatus::TIMEOUT},
                                      {Fail, Wire::InstantDuelEndStatus::FAIL},
                                      {Exit, Wire::InstantDuelEndStatus::EXIT}}) {
    Get<DuelMatchModel>().player.localState = state;
    EXPECT_EQ(Get<InstantDuelEndRemoteTask>().GetEndStatus(), status);
  }

  // The loop left the state at Exit, and the end call reads its status from the model, so the
  // state is set before the call.
  Get<DuelMatchModel>().player.localState = Fail;
  Reply("/instant-duel-end", Wire::InstantDuelEndResponseT());
  EXPECT_TRUE(Answer(Get<InstantDuelEndRemoteTask>().Execute({{.offsetMs = 1500, .tile = 3}})));
  const auto end = Sent<Wire::InstantDuelEndRequestT>("/instant-duel-end");
  EXPECT_EQ(end.status, Wire::InstantDuelEndStatus::FAIL);
  ASSERT_TRUE(end.replay);
  ASSERT_EQ(end.replay->actions.size(), 1u);
  EXPECT_EQ(end.replay->actions[0]->tile, 3);
  EXPECT_EQ(end.replay->actions[0]->offset_ms, 1500);

  // The replay object must be there even without taps; only its list of actions is empty.
  EXPECT_TRUE(Answer(Get<InstantDuelEndRemoteTask>().Execute({})));
  EXPECT_TRUE(Sent<Wire::InstantDuelEndRequestT>("/instant-duel-end").replay->actions.empty())
      << "a board without a tap sends an empty replay";
}

}  // namespace
}  // namespace Kelvo::Lumora::Duel
