/*
 * Checks the event calendar at two depths. The first group drives an EventCalendar directly, with
 * a small table, a database in a temporary folder and a clock that the tests set by writing
 * _call.now. The second sends requests to a whole server, with the tables that lie beside the
 * program, and moves time with Advance. In both, a round's id follows from the clock, while
 * joining and claiming decide whether an ended round is still shown. Tests in the first group
 * depend on their order of steps, since the joins, claims and levels they store stay in the
 * database when the clock is set back.
 */
#include "server/features/live_events.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

// The calendar on its own, with one player whose level the test sets.
class ServerCalendar : public testing::Test {
 protected:
  // The account tables have to exist before the player is created, and the call carries that
  // player's id from then on. The table is small on purpose: a league with a preview, an offset
  // and results that wait, a duel that pauses each day, and a spin that the list leaves out. Level
  // 50 is past every from_level, so a test that doesn't set a level sees all of them open.
  ServerCalendar() {
    CreateAccountTables(_database);
    _call.session.playerId = CreatePlayer(_call);
    _calendar.Read(Json::parse(R"({
      "LEAGUE": {"from_level": 15, "preview_level": 10, "preview_text": 3, "round_hours": 72, "offset_hours": 6,
                 "kept_until_claimed": true},
      "INSTANT_DUEL": {"from_level": 40, "round_hours": 24, "run_hours": 20,
                       "config": {"play_cost": {"coins": 100}, "exit_cost": {"coins": 50}, "reward": {"COIN": 200},
                                  "star_win_count": 1, "max_star_count": 3}},
      "LUCKY_SPIN": {"from_level": 18, "round_hours": 24}
    })"));
    SetLevel(50);
  }

  // Goes through the database because the calendar is given nothing but the call: the level it
  // judges by is the stored one. The new level therefore counts from the next call to the
  // calendar.
  void SetLevel(int level) {
    PlayerT player = LoadPlayer(_call);
    player.level = level;
    StorePlayer(_call, player);
  }

  // The listed events by type, in the calendar's order.
  std::vector<EventType> ListedTypes() {
    std::vector<EventType> types;
    for (const auto& event : _calendar.List(_call).events) types.push_back(event->event_type);
    return types;
  }

  // Declared before the database, which opens a file in it: members are built in this order and
  // destroyed in reverse, so the database is closed before its folder goes away.
  TempFolder _folder;
  Database _database{_folder.Path() / "server.sqlite"};
  Incoming _request;
  std::mt19937 _random;
  Switches _switches;
  // A Monday, 00:00 UTC.
  Call _call{.request = _request,
             .database = _database,
             .random = _random,
             .switches = _switches,
             .now = Milliseconds(1'798'416'000'000)};
  EventCalendar _calendar;
};

// Rounds are laid out from the epoch, shifted by offset_hours. The fixture's clock stands at hour
// 499560, which is 24 hours past a multiple of 72, so with the offset of 6 the league began 18
// hours ago, at hour 499542, and ends at 499614.
TEST_F(ServerCalendar, RoundsStartAndEndByTheClockWithIdsThatStay) {
  const auto league = _calendar.Current(_call, EventKind::League).value();
  EXPECT_EQ(league.start % 72h, 6h);
  EXPECT_EQ(league.end - league.start, 72h);
  EXPECT_LE(league.start, _call.now);
  EXPECT_GT(league.end, _call.now);

  _call.now = league.end - 1ms;
  EXPECT_EQ(_calendar.Current(_call, EventKind::League)->id, league.id);
  // The time left is rounded up to whole seconds: one millisecond still reads as 1, so a running
  // event is not shown with 0 seconds left.
  EXPECT_EQ(_calendar.List(_call).events.at(0)->event_duration_seconds, 1);
  _call.now = league.end;
  const auto next = _calendar.Current(_call, EventKind::League).value();
  EXPECT_EQ(next.id, league.id + 1);
  EXPECT_EQ(next.start, league.end);
  // Nobody joined the old round, so its id is no longer found once its end is reached.
  EXPECT_EQ(_calendar.Find(_call, league.id), std::nullopt);
  EXPECT_EQ(_calendar.Find(_call, next.id)->kind, EventKind::League);

  // A round that runs for 20 of its 24 hours leaves the duel out for the last 4.
  const auto duel = _calendar.Current(_call, EventKind::InstantDuel).value();
  // The end is exclusive: at this very moment no duel runs. The pause uses up no id, so the round
  // that starts 4 hours later has the next one.
  _call.now = duel.end;
  EXPECT_EQ(_calendar.Current(_call, EventKind::InstantDuel), std::nullopt);
  _call.now = duel.start + 24h;
  EXPECT_EQ(_calendar.Current(_call, EventKind::InstantDuel)->id, duel.id + 1);
}

// Two thresholds are tried on both sides. Level 9 is below the preview at 10, level 10 lists the
// league without letting the player in, and level 15 opens it and drops the preview config. At 40
// the duel joins the list at once, as its row has no preview_level. The spin opens at 18 but is
// absent at 40 too, because it is not served through this list.
TEST_F(ServerCalendar, APlayerMeetsAnEventAtItsLevelAndSeesItAnnouncedBefore) {
  struct Case {
    int level;
    std::vector<EventType> listed;
    bool leagueEligible;
  };
  for (const auto& [level, listed, leagueEligible] :
       {Case{9, {}, false}, Case{10, {EventType::LEAGUE}, false}, Case{15, {EventType::LEAGUE}, true},
        Case{40, {EventType::LEAGUE, EventType::INSTANT_DUEL}, true}}) {
    SetLevel(level);
    EXPECT_EQ(ListedTypes(), listed) << level;
    if (listed.empty()) continue;
    const auto response = _calendar.List(_call);
    const EventT& league = *response.events.at(0);
    EXPECT_EQ(league.eligible_to_join, leagueEligible) << level;
    EXPECT_EQ(league.event_preview_config != nullptr, !leagueEligible) << level;
    if (!leagueEligible) EXPECT_EQ(league.event_preview_config->minimum_level, 15);
    // Only a joinable event has a state.
    EXPECT_EQ(_calendar.UserStates(_call, {league.event_id}).event_state.size(), leagueEligible ? 1u : 0u) << level;
  }
}

TEST_F(ServerCalendar, AnEndedEventStaysListedUntilItsResultIsClaimed) {
  const auto league = _calendar.Current(_call, EventKind::League).value();
  _call.now = league.end + 1h;
  EXPECT_EQ(_calendar.Current(_call, EventKind::League)->id, league.id + 1) << "nobody had joined it";

  // The clock goes back into the round so that the same league can be joined this time. The check
  // above ran first because a join is stored, and would have kept the round listed there as well.
  _call.now = league.start;
  EventCalendar::MarkJoined(_call, league);
  _call.now = league.end + 1h;
  const auto kept = _calendar.List(_call);
  EXPECT_EQ(kept.events.at(0)->event_id, league.id);
  // An ended round that waits for its claim has 0 seconds left, not a negative number, and its
  // state can still be asked for.
  EXPECT_EQ(kept.events.at(0)->event_duration_seconds, 0);
  EXPECT_EQ(_calendar.UserStates(_call, {league.id}).event_state.at(0).AsUserLeagueEventState()->league_event_id,
            league.id);

  EventCalendar::MarkClaimed(_call, league);
  EXPECT_EQ(_calendar.List(_call).events.at(0)->event_id, league.id + 1);
}

TEST_F(ServerCalendar, AJoinedRoundWaitsHoweverLongAndALaterOneJoinedMeanwhileWaitsBehindIt) {
  const auto first = _calendar.Current(_call, EventKind::League).value();
  EventCalendar::MarkJoined(_call, first);
  // The round after the first starts at first.end, so five rounds later the clock stands at the
  // start of first.id + 6. Current still answers with the first, as it was joined and not claimed.
  _call.now = first.end + 5 * 72h;
  EXPECT_EQ(_calendar.Current(_call, EventKind::League)->id, first.id) << "five rounds later";

  // A round that runs by the clock can be joined meanwhile, as a week's stars are.
  const auto later = _calendar.Running(_call, EventKind::League).value();
  EXPECT_EQ(later.id, first.id + 6);
  EventCalendar::MarkJoined(_call, later);
  _call.now = later.end + 2 * 72h;
  EXPECT_EQ(_calendar.Current(_call, EventKind::League)->id, first.id);
  EventCalendar::MarkClaimed(_call, first);
  // Waiting rounds come up oldest first. With the first claimed, the later one is current although
  // it ended two rounds ago, and only when that is claimed too do Current and Running agree again.
  const auto next = _calendar.Current(_call, EventKind::League).value();
  EXPECT_EQ(next.id, later.id);
  EXPECT_TRUE(next.ended);
  EventCalendar::MarkClaimed(_call, later);
  EXPECT_EQ(_calendar.Current(_call, EventKind::League)->id, _calendar.Running(_call, EventKind::League)->id);
}

// Of the seven ids asked for, two are answered, in the order of the request. The league's second
// mention adds nothing, the round before it is over, the spin has no state here although it is
// running, and -5 and 0 belong to no round.
TEST_F(ServerCalendar, UserStatesAnswerOnlyTheCurrentEventsOnce) {
  const std::int64_t league = _calendar.Current(_call, EventKind::League)->id;
  const std::int64_t duel = _calendar.Current(_call, EventKind::InstantDuel)->id;
  const std::int64_t spin = _calendar.Current(_call, EventKind::LuckySpin)->id;
  const auto states = _calendar.UserStates(_call, {league, league - 1, duel, league, spin, -5, 0});
  ASSERT_EQ(states.event_state.size(), 2u);
  EXPECT_EQ(states.event_state[0].type, UserEventStateData::UserLeagueEventState);
  EXPECT_EQ(states.event_state[1].type, UserEventStateData::InstantDuelUserEventState);
  // The number of ids is limited before repeats are dropped: 65 copies of one good id are refused,
  // not answered as one.
  EXPECT_THROW(_calendar.UserStates(_call, std::vector<std::int64_t>(65, league)), Refusal);

  // Defines the league's handler anew with one that returns an empty union, which stands for no
  // state. Such an entry must be left out, not sent as an empty one.
  _calendar.Define(EventKind::League,
                   {.userState = [](const Call&, const ScheduledEvent&) { return UserEventStateDataUnion(); }});
  EXPECT_EQ(_calendar.UserStates(_call, {league}).event_state.size(), 0u) << "a feature may leave its event out";
}

// The chances are pasted in as raw JSON text, so that a test can pass shapes of any size, even an
// empty list. Doubled braces are how fmt writes a single one.
std::string LadyBugRow(std::string_view chances) {
  return fmt::format(R"({{"LADY_BUG_LEAGUE": {{"from_level": 1, "round_hours": 24, "config": {{
      "bug_limit_per_level": 2, "required_blast_count": 3, "required_wait_duration": 4.0, "slot_chances": {}}}}}}})",
                     chances);
}

TEST_F(ServerCalendar, ABadTableIsRefusedAtTheStart) {
  // Each row has one fault: a kind that doesn't exist, a run of 30 hours in a round of 24, a
  // preview at level 8 for an event open from 5, a duel without its settings. In the later rows,
  // [[-1, 1], [2, 1]] shows that a negative weight is refused even where the sums are positive, as
  // -1 + 2 = 1.
  const std::vector<std::string> tables{R"({"ARENA": {"from_level": 1, "round_hours": 24}})",
                                        R"({"LEAGUE": {"from_level": 1, "round_hours": 24, "run_hours": 30}})",
                                        R"({"LEAGUE": {"from_level": 5, "preview_level": 8, "round_hours": 24}})",
                                        R"({"INSTANT_DUEL": {"from_level": 1, "round_hours": 24, "config": {}}})",
                                        // A tray with no slot of any weight leaves a ladybug nowhere to land.
                                        LadyBugRow(R"([[0.5, 0], [0.5, 0]])"), LadyBugRow(R"([[-1, 1], [2, 1]])"),
                                        LadyBugRow(R"([[1]])"), LadyBugRow("[]")};
  for (const std::string& table : tables) {
    EventCalendar calendar;
    EXPECT_THROW(calendar.Read(Json::parse(table)), std::exception) << table;
  }
}

using ServerLiveEvents = ServerTest;

TEST_F(ServerLiveEvents, TheCommittedCalendarRunsEveryKindForAPlayerPastItsLevel) {
  const std::string bearer = PlayerAt(60);
  const auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), bearer);
  std::vector<std::int64_t> ids;
  for (const auto& event : list.events) {
    EXPECT_TRUE(event->eligible_to_join) << EnumNameEventType(event->event_type);
    EXPECT_GT(event->event_duration_seconds, 0) << EnumNameEventType(event->event_type);
    EXPECT_NE(event->config.type, EventConfig::NONE) << EnumNameEventType(event->event_type);
    ids.push_back(event->event_id);
  }
  EXPECT_EQ(ids.size(), 7u);
  MultipleUserEventStateRequestT request;
  request.event_ids = ids;
  // Every listed event must also have a state, so a kind that is in the table but has no state
  // handler shows up here as a missing entry.
  EXPECT_EQ(Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, bearer).event_state.size(), 7u);
  const auto meter = Ask<VideoMeterEventStateResponseT>("/video-meter-state", VideoMeterAdWatchRequestT(), bearer);
  EXPECT_GT(meter.duration_seconds, 0);

  // Another device name logs in as another player, so the level 60 of the first has no bearing on
  // this list.
  const auto newcomer = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), PlayerAt(1, "tablet"));
  EXPECT_TRUE(newcomer.events.empty());
  const auto closed =
      Ask<VideoMeterEventStateResponseT>("/video-meter-state", VideoMeterAdWatchRequestT(), PlayerAt(1, "other"));
  EXPECT_EQ(closed.duration_seconds, 0);
  EXPECT_TRUE(closed.user_video_meter_state) << "the state is always there";
}

TEST_F(ServerLiveEvents, TheVideoMeterStartsAfreshWithItsNextRound) {
  const std::string bearer = PlayerAt(60);
  const auto meter = Ask<VideoMeterEventStateResponseT>("/video-meter-state", VideoMeterAdWatchRequestT(), bearer);
  Ask<VideoMeterAdWatchResponseT>("/video-meter-watched", VideoMeterAdWatchRequestT(), bearer);
  // Stops one second before the round's end to show that the count lasts until then. The next
  // second starts a round with its full 24 hours and a count of 0, without any request to reset
  // it.
  Advance(std::chrono::seconds(meter.duration_seconds - 1));
  const auto late = Ask<VideoMeterEventStateResponseT>("/video-meter-state", VideoMeterAdWatchRequestT(), bearer);
  EXPECT_EQ(late.user_video_meter_state->watch_count, 1);
  EXPECT_EQ(late.duration_seconds, 1);
  Advance(1s);
  const auto next = Ask<VideoMeterEventStateResponseT>("/video-meter-state", VideoMeterAdWatchRequestT(), bearer);
  EXPECT_EQ(next.user_video_meter_state->watch_count, 0);
  EXPECT_EQ(next.duration_seconds, 24 * 3600);
}

TEST_F(ServerLiveEvents, TheLuckySpinDrawsEachResultOnceAndKeepsTheHighestCount) {
  const std::string bearer = PlayerAt(60);
  const auto state = Ask<LuckySpinStateResponseT>("/lucky-spin-state", LuckySpinStateRequestT(), bearer);
  ASSERT_TRUE(state.eligible);
  EXPECT_GT(state.remaining_seconds, 0);
  int total = 0;
  for (const auto& stage : state.stages) {
    ASSERT_EQ(stage->results.size(), static_cast<std::size_t>(stage->spin_limit));
    // A result is an index into the stage's rewards. The cast makes a negative one huge, so this
    // one comparison checks both bounds.
    for (const int result : stage->results) EXPECT_LT(static_cast<std::size_t>(result), stage->rewards.size());
    total += stage->spin_limit;
  }
  // The new server starts from the same data folder, so results that were held in memory alone
  // would come out differently here.
  Restart();
  const auto again = Ask<LuckySpinStateResponseT>("/lucky-spin-state", LuckySpinStateRequestT(), bearer);
  for (std::size_t stage = 0; stage < state.stages.size(); ++stage) {
    EXPECT_EQ(again.stages[stage]->results, state.stages[stage]->results);
  }

  const auto sync = [&](std::int64_t eventId, int spins) {
    return Post("/lucky-spin-sync", LuckySpinSyncRequestT{.event_id = eventId, .spins = spins}, bearer);
  };
  // The client reports its total of spins, not an increase. A lower total, such as a request that
  // arrives late, is accepted but leaves the 2 in place, while more spins than all stages allow
  // together are refused.
  EXPECT_EQ(sync(state.event_id, 2).status, Http::Ok);
  EXPECT_EQ(sync(state.event_id, 1).status, Http::Ok);
  EXPECT_EQ(Ask<LuckySpinStateResponseT>("/lucky-spin-state", LuckySpinStateRequestT(), bearer).spins, 2);
  EXPECT_EQ(ErrorOf(sync(state.event_id, total + 1)), Invalid);
  EXPECT_EQ(ErrorOf(sync(state.event_id + 1, 1)), Invalid);

  Advance(std::chrono::seconds(state.remaining_seconds));
  const auto next = Ask<LuckySpinStateResponseT>("/lucky-spin-state", LuckySpinStateRequestT(), bearer);
  EXPECT_EQ(next.event_id, state.event_id + 1);
  EXPECT_EQ(next.spins, 0);
  EXPECT_FALSE(
      Ask<LuckySpinStateResponseT>("/lucky-spin-state", LuckySpinStateRequestT(), PlayerAt(5, "tablet")).eligible);
}

}  // namespace
}  // namespace Kelvo::Server
