/*
 * Plays instant duels between a test player and a bot over the server's HTTP calls, and checks who
 * wins, what events arrive and what is kept afterwards. The fixture's helpers share one current
 * match: matchmaking fills it in, and the later calls and event filters take the duel's id from
 * it. Time moves only when a test advances the server's clock, so listening alternates small steps
 * of time with polls and gathers what arrives. All polls share one cursor, so an event read by one
 * helper is not seen by the next. A duel has to be matched, then made ready, before moves and ends
 * are accepted.
 */
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/database.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

// What the game hears of one duel.
struct Heard {
  // One entry for each move event of the duel, holding the whole list that event carried. It is
  // filled whoever moved, so it is the bot's alone only while `echoed` stays false.
  std::vector<std::vector<int>> botMoves;
  // By player id, in arrival order.
  std::vector<std::pair<std::int64_t, InstantDuelEndT>> ends;
  bool started = false;
  bool echoed = false;
};

class ServerInstantDuel : public ServerTest {
 protected:
  // `emplace` replaces the server the base fixture made, so that these options take effect.
  ServerInstantDuel() {
    // Polls answer at once, since the test's clock stands still while one waits.
    ServerOptions options = Options();
    options.pollHold = 0ms;
    // The same opponent each run: the roster holds slow bots that would tap too rarely for the first check.
    options.seed = 7;
    _server.emplace(options);
    bearer = PlayerAt(40);
  }

  // Returns void because ASSERT needs it, so the result is left in `match` and `botId`. The match
  // has to arrive in the single poll made here, and other events of that poll are dropped.
  void Match() {
    const auto ticket = Ask<StartMatchmakingResponseT>(
        "/start-matchmaking", StartMatchmakingRequestT{.type = MatchmakingType::INSTANT_DUEL}, bearer);
    for (const RealtimeEvent& event : Poll()) {
      const MatchFoundT* found = event.update.AsMatchFound();
      // Events of an earlier ticket are passed over, since a test may match several times.
      if (!found || found->ticket_id != ticket.ticket_id) continue;
      match = *found->match.AsInstantDuelMatch();
      botId = found->opponents.at(0)->user_id;
    }
    ASSERT_FALSE(match.duel_id.empty());
  }

  // Moves the cursor to the last event received, and an empty reply leaves it where it was. An
  // event that cannot be unpacked throws from `value()` and fails the test.
  std::vector<RealtimeEvent> Poll() {
    std::vector<RealtimeEvent> events;
    const auto reply = Ask<GetRealtimeUpdatesResponseT>("/get-realtime-updates",
                                                        GetRealtimeUpdatesRequestT{.last_seen_id = _lastSeen}, bearer);
    for (const auto& entry : reply.updates) events.push_back(UnpackRealtimeEvent(*entry).value());
    if (!events.empty()) _lastSeen = events.back().id;
    return events;
  }

  // Polls through `time` in steps, as the game's long poll would.
  void Listen(std::chrono::milliseconds time) {
    // Time moves before each poll, so the poll sees what has just fallen due. 8s makes 16 polls,
    // and a time that is no multiple of 500ms is rounded up to the next step.
    for (auto left = time; left > 0ms; left -= 500ms) {
      Advance(500ms);
      for (const RealtimeEvent& event : Poll()) {
        if (const auto* started = event.update.AsInstantDuelStarted())
          heard.started |= started->duel_id == match.duel_id;
        // The duel id is compared because events of a previous duel may still come in after a new
        // match.
        if (const auto* move = event.update.AsInstantDuelMove(); move && move->duel_id == match.duel_id) {
          heard.echoed |= move->player_id != botId;
          heard.botMoves.push_back(move->moves);
        }
        if (const auto* end = event.update.AsInstantDuelEnd(); end && end->duel_id == match.duel_id) {
          heard.ends.emplace_back(end->player_id, *end);
        }
      }
    }
  }

  Reply Ready() { return Post("/instant-duel-ready", InstantDuelReadyRequestT{.duel_id = match.duel_id}, bearer); }
  Reply Move(std::vector<int> moves) {
    return Post("/instant-duel-move", InstantDuelMoveRequestT{.duel_id = match.duel_id, .moves = std::move(moves)},
                bearer);
  }
  // An empty replay leaves the field null, so the request then carries no replay at all rather
  // than one without actions.
  Reply End(InstantDuelEndStatus status, const std::vector<int>& replay = {}) {
    InstantDuelEndRequestT request;
    request.duel_id = match.duel_id;
    request.status = status;
    if (!replay.empty()) {
      request.replay = std::make_unique<InstantDuelReplayT>();
      for (const int tile : replay) {
        request.replay->actions.push_back(std::make_unique<InstantDuelActionT>(InstantDuelActionT{.tile = tile}));
      }
    }
    return Post("/instant-duel-end", request, bearer);
  }

  // The taps that empty the duel's board, these first.
  std::vector<int> Emptying(std::vector<int> first = {}) {
    const auto table = nlohmann::json::parse(std::ifstream(Options().tablesFolder / "duel.json"));
    // Levels count from 1 and the array from 0, so level 1 reads entry 0. Tiles already in `first`
    // are not added again: with 4, 9 given and a level of 1, 4, 7, 9 the result is 4, 9, 1, 7.
    for (const int tile : table.at("levels").at(match.level - 1).get<std::vector<int>>()) {
      if (std::ranges::find(first, tile) == first.end()) first.push_back(tile);
    }
    return first;
  }

  // Gives the first end heard for the player, or nothing if none came. A second end for the same
  // player would go unnoticed here, which is why tests also check the size of `ends`.
  std::optional<InstantDuelEndStatus> EndOf(std::int64_t playerId) const {
    for (const auto& [id, end] : heard.ends) {
      if (id == playerId) return end.status;
    }
    return std::nullopt;
  }

  // Asks for the event listed at this moment, so the count is that of the current round and starts
  // again when the next round is listed.
  int WinCount() {
    const auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), bearer);
    for (const auto& event : list.events) {
      if (event->event_type != EventType::INSTANT_DUEL) continue;
      MultipleUserEventStateRequestT request;
      request.event_ids = {event->event_id};
      auto states = Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, bearer);
      return states.event_state.at(0).AsInstantDuelUserEventState()->win_count;
    }
    throw std::runtime_error("no duel is listed");
  }

  std::string bearer;
  InstantDuelMatchT match;
  std::int64_t botId = 0;
  Heard heard;
  // The id of the last event received, sent with the next poll so that the server answers with
  // later ones only.
  std::int64_t _lastSeen = 0;
};

TEST_F(ServerInstantDuel, ATestSwitchNamesTheLevelOfNewDuelsByItsNameOnly) {
  // The refused names cover path parts, a zero, negative or missing number, a leading zero, and a
  // number without its prefix.
  for (const char* value : {"../duel_1", "duel_0", "duel_", "duel_01", "duel_2/x", "levels/duel_3", "7", "duel_-1"}) {
    EXPECT_THROW(_server->SetSwitch("duel-level", value), std::invalid_argument) << value;
  }
  _server->SetSwitch("duel-level", "duel_99");
  Match();
  EXPECT_EQ(match.level, 99);
  _server->SetSwitch("duel-level", "off");
}

TEST_F(ServerInstantDuel, TheBotTapsAtAHumanPaceAndLosesToAQuickerPlayer) {
  Match();
  EXPECT_LT(botId, 0) << "a bot of the roster";
  EXPECT_GE(match.level, 1);
  EXPECT_EQ(match.duration_seconds, 120);
  EXPECT_EQ(ErrorOf(Move({1})), Invalid) << "not started yet";

  ASSERT_EQ(Ready().status, 200);
  Listen(1s);
  EXPECT_TRUE(heard.started);
  EXPECT_TRUE(heard.botMoves.empty()) << "nobody taps during the countdown";
  Listen(20s);
  ASSERT_GE(heard.botMoves.size(), 3u);
  // Eighteen updates in 20 seconds is about one every 1.1 seconds.
  EXPECT_LE(heard.botMoves.size(), 18u) << "not faster than a person";
  for (std::size_t update = 1; update < heard.botMoves.size(); ++update) {
    const auto& before = heard.botMoves[update - 1];
    const auto& now = heard.botMoves[update];
    ASSERT_GT(now.size(), before.size()) << "each update holds every move so far";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), now.begin()));
  }

  EXPECT_EQ(ErrorOf(End(InstantDuelEndStatus::WIN)), Invalid) << "no move has emptied the board";
  // The full list begins with the 4, 9 sent first, so each longer call extends the earlier one and
  // the late {4} is a prefix of both.
  const std::vector<int> emptying = Emptying({4, 9});
  ASSERT_EQ(Move({4, 9}).status, 200);
  ASSERT_EQ(Move({4}).status, 200) << "a late call of an earlier list";
  EXPECT_EQ(ErrorOf(End(InstantDuelEndStatus::WIN)), Invalid) << "tiles are left on the board";
  ASSERT_EQ(Move(emptying).status, 200);
  ASSERT_EQ(Move({4}).status, 200) << "a late call of an earlier list";
  ASSERT_EQ(End(InstantDuelEndStatus::WIN).status, 200);
  Listen(1s);
  EXPECT_FALSE(heard.echoed) << "the player's own moves are not sent back";
  ASSERT_EQ(heard.ends.size(), 2u);
  // The fixture's player has the id 1, while bots have ids below zero.
  EXPECT_EQ(EndOf(1), InstantDuelEndStatus::WIN);
  EXPECT_EQ(heard.ends[0].second.moves, emptying) << "with the longest list of moves";
  EXPECT_EQ(EndOf(botId), InstantDuelEndStatus::LOSE);
  EXPECT_EQ(heard.ends[1].second.moves, heard.botMoves.back()) << "the bot's end holds its moves";
  EXPECT_EQ(WinCount(), 1);

  EXPECT_EQ(ErrorOf(End(InstantDuelEndStatus::WIN)), Invalid) << "a decided duel takes no more";
  // Runs well past the duel's 120 seconds, so a timeout wrongly sent for a decided duel would show
  // up as a third end.
  Listen(200s);
  EXPECT_EQ(heard.ends.size(), 2u);
  EXPECT_EQ(WinCount(), 1);
}

// A game that never heard a verdict before the round ended asks for that round by its id, and learns its wins.
TEST_F(ServerInstantDuel, AnEndedRoundsWinsAreAnsweredWhenAskedForByItsId) {
  const auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), bearer);
  const auto listed =
      std::ranges::find(list.events, EventType::INSTANT_DUEL, [](const auto& event) { return event->event_type; });
  ASSERT_NE(listed, list.events.end());
  // Kept before the clock moves, because after a day the list names the next round and this id
  // could no longer be read from it.
  const std::int64_t round = (*listed)->event_id;
  Match();
  ASSERT_EQ(Ready().status, 200);
  Listen(1s);
  ASSERT_EQ(Move({4}).status, 200);
  // The end's replay holds every move, which a game that lost its last moves' calls sends all the same.
  ASSERT_EQ(End(InstantDuelEndStatus::WIN, Emptying()).status, 200);
  Listen(1s);
  ASSERT_EQ(EndOf(1), InstantDuelEndStatus::WIN);

  Advance(24h);
  EXPECT_EQ(WinCount(), 0) << "the next round counts afresh";
  MultipleUserEventStateRequestT request;
  request.event_ids = {round};
  const auto states = Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, bearer);
  ASSERT_EQ(states.event_state.size(), 1u);
  EXPECT_EQ(states.event_state.at(0).AsInstantDuelUserEventState()->win_count, 1);
}

TEST_F(ServerInstantDuel, ASilentPlayerTimesOutAndTheBotWinsSomeDuelsAndNotOthers) {
  std::map<InstantDuelEndStatus, int> botEnds;
  for (int duel = 0; duel < 24; ++duel) {
    // Without this the ends of earlier duels would add up, and the check for exactly two would
    // fail from the second duel on.
    heard = {};
    Match();
    ASSERT_EQ(Ready().status, 200);
    Listen(135s);
    ASSERT_EQ(heard.ends.size(), 2u) << duel;
    const InstantDuelEndStatus bot = EndOf(botId).value();
    ++botEnds[bot];
    // The silent player loses only to a bot that emptied its board. If the bot timed out or left,
    // the player still gets a timeout and not a win.
    EXPECT_EQ(EndOf(1), bot == InstantDuelEndStatus::WIN ? InstantDuelEndStatus::LOSE : InstantDuelEndStatus::TIMEOUT)
        << duel;
    if (bot == InstantDuelEndStatus::WIN) {
      EXPECT_GT(heard.ends.front().second.moves.size(), 0u);
      // The two ends may arrive in either order here, so the bot's is picked by its id.
      EXPECT_EQ(heard.ends.front().first == botId ? heard.ends.front().second.moves : heard.ends.back().second.moves,
                heard.botMoves.back());
    }
  }
  EXPECT_GT(botEnds[InstantDuelEndStatus::WIN], 0);
  EXPECT_GT(botEnds[InstantDuelEndStatus::TIMEOUT], 0);
  EXPECT_GT(botEnds[InstantDuelEndStatus::EXIT], 0) << "now and then the bot walks away";
  // Indexing the map gives 0 for a status that never came up, so an outcome that was not seen
  // reads as a count of none.
  EXPECT_EQ(botEnds[InstantDuelEndStatus::LOSE], 0) << "nobody won against it";
  EXPECT_EQ(WinCount(), 0);
}

TEST_F(ServerInstantDuel, AFailedBoardWaitsForTheBotAndLeavingHandsItTheDuel) {
  Match();
  ASSERT_EQ(Ready().status, 200);
  Listen(8s);
  ASSERT_EQ(End(InstantDuelEndStatus::FAIL).status, 200);
  Listen(1s);
  ASSERT_EQ(heard.ends.size(), 1u) << "the player's end is sent at once";
  EXPECT_EQ(EndOf(1), InstantDuelEndStatus::FAIL);
  Listen(150s);
  ASSERT_EQ(heard.ends.size(), 2u);
  // `EndOf` without an end would also differ from LOSE, so this check means something only after
  // the size check above it.
  EXPECT_NE(EndOf(botId), InstantDuelEndStatus::LOSE);

  heard = {};
  Match();
  ASSERT_EQ(Ready().status, 200);
  Listen(8s);
  ASSERT_EQ(End(InstantDuelEndStatus::EXIT).status, 200);
  Listen(1s);
  EXPECT_EQ(EndOf(1), InstantDuelEndStatus::EXIT);
  // Unlike a failed board, which leaves the bot playing on, leaving settles both sides within the
  // second listened to.
  EXPECT_EQ(EndOf(botId), InstantDuelEndStatus::WIN);
}

TEST_F(ServerInstantDuel, OnlyTheCallersRunningDuelTakesCalls) {
  EXPECT_EQ(ErrorOf(Post("/start-matchmaking", StartMatchmakingRequestT{.type = MatchmakingType::INSTANT_DUEL},
                         PlayerAt(20, "novice"))),
            Invalid)
      << "below the event's level";
  Match();
  // The same level as the duel's player, so the refusal comes from the duel belonging to someone
  // else and not from the level.
  const std::string other = PlayerAt(40, "other");
  EXPECT_EQ(ErrorOf(Post("/instant-duel-ready", InstantDuelReadyRequestT{.duel_id = match.duel_id}, other)), Invalid);
  ASSERT_EQ(Ready().status, 200);
  EXPECT_EQ(ErrorOf(End(InstantDuelEndStatus::LOSE)), Invalid) << "only the server decides a loss";
  EXPECT_EQ(ErrorOf(Move({-3})), Invalid);
  // No more moves than the board has tiles, each of which leaves it by a tap of its own.
  std::vector<int> moves = Emptying();
  // Repeating the first tile makes the list one longer than the board. Taking it off again below
  // shows that the extra tap alone was refused, and that the refused end left the duel running.
  moves.push_back(moves.front());
  EXPECT_EQ(ErrorOf(Move(moves)), Invalid);
  EXPECT_EQ(ErrorOf(End(InstantDuelEndStatus::FAIL, moves)), Invalid) << "nor in the end's replay";
  moves.pop_back();
  EXPECT_EQ(Move(moves).status, Http::Ok);
  EXPECT_EQ(ErrorOf(Post("/instant-duel-move", InstantDuelMoveRequestT{.duel_id = "guess", .moves = {1}}, bearer)),
            Invalid);
  EXPECT_EQ(ErrorOf(End(static_cast<InstantDuelEndStatus>(9))), Invalid);
}

// Nothing is kept of a duel once it is decided or can no longer start, nor of those that earlier versions kept, but
// the count of the round's duels that the player played to their end.
TEST_F(ServerInstantDuel, ADuelIsForgottenOnceItCanTakeNoMoreCalls) {
  // The duels kept, and those counted as played.
  const auto duels = [this] {
    // The server is shut down before its database file is opened here, and the inner block closes
    // that file again before the restart.
    _server.reset();
    std::pair<std::int64_t, std::int64_t> counts;
    {
      Database database(_folder.Path() / "data/server.sqlite");
      const Row row = database
                          .First(R"(SELECT (SELECT count(*) FROM duels),
                                           (SELECT sum(value) FROM tallies WHERE name LIKE 'duels played in %'))")
                          .value();
      counts = {row.Integer(0), row.Integer(1)};
      // Added after the counting, so it is missing from this call's result. The restart has to
      // remove it, which the next call sees as a count of 0.
      database.Run("INSERT INTO duels VALUES ('kept', 1, 1, '{}')");
    }
    Restart();
    return counts;
  };
  Match();
  ASSERT_EQ(Ready().status, 200);
  ASSERT_EQ(End(InstantDuelEndStatus::EXIT).status, 200);
  heard = {};
  Match();
  ASSERT_EQ(Ready().status, 200);
  Listen(135s);
  ASSERT_EQ(heard.ends.size(), 2u) << "decided by the clock";
  Match();
  Listen(2min);
  EXPECT_EQ(ErrorOf(Ready()), Invalid) << "not started in time";
  // Of the three duels, the one left early and the one decided by the clock count as played, and
  // the one never made ready does not. This call must come first, as it also plants the row that
  // the next one looks for.
  EXPECT_EQ(duels(), (std::pair<std::int64_t, std::int64_t>(0, 2)));
  EXPECT_EQ(duels().first, 0) << "the row of an earlier version";
}

TEST_F(ServerInstantDuel, AWaitingPollWakesWhenTheBotsNextTapFallsDue) {
  // The fixture's server answers polls at once, so a poll that waits needs one with the default
  // hold. The bearer from the earlier server is used on.
  _server.emplace(Options());
  Match();
  ASSERT_EQ(Ready().status, 200);
  // Takes the events already waiting, which would otherwise answer the next poll immediately.
  Poll();
  // Runs on its own thread and writes the cursor, so nothing else may poll until `get()` has
  // returned.
  auto waiting = std::async(std::launch::async, [&] { return Poll(); });
  EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout) << "nothing is due during the countdown";
  // Real time is measured here, while `Advance` moves only the test's clock: the 60 seconds pass
  // at once, and the poll has to notice that a tap is now due.
  const auto start = std::chrono::steady_clock::now();
  Advance(60s);
  const std::vector<RealtimeEvent> events = waiting.get();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "not held for the poll's whole time";
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events.front().update.AsInstantDuelMove());
}

}  // namespace
}  // namespace Kelvo::Server
