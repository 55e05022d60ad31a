#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

class ServerLeagues : public ServerTest {
 protected:
  ServerLeagues() : _bearer(PlayerAt(40)) {}

  // The listed league, with its seconds left.
  const EventT& League() {
    _list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), _bearer);
    for (const auto& event : _list.events) {
      if (event->event_type == EventType::LEAGUE) return *event;
    }
    throw std::runtime_error("no league is listed");
  }

  UserLeagueEventStateT ListedState(std::int64_t id) {
    MultipleUserEventStateRequestT request;
    request.event_ids = {id};
    auto states = Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, _bearer);
    return *states.event_state.at(0).AsUserLeagueEventState();
  }

  UserLeagueEventStateT Send(std::int64_t id, int score) {
    return *Ask<LeagueSyncResponseT>("/league/sync", LeagueSyncRequestT{.league_event_id = id, .score = score}, _bearer)
                .state;
  }

  // The game's snapshot after so many more levels, won as fast as levels are.
  void Win(int levels) {
    Advance(levels * FastestLevel);
    _level += levels;
    Sync(_bearer, ++_counter, _level);
  }

  LeagueLeaderBoardResponseT Table(std::int64_t id) {
    return Ask<LeagueLeaderBoardResponseT>("/league/leaderboard", LeagueLeaderBoardRequestT{.league_event_id = id},
                                           _bearer);
  }

  Reply Claim(std::int64_t id) {
    return Post("/league/claim-exit", LeagueClaimAndExitRequestT{.league_event_id = id}, _bearer);
  }

  // Plays a whole league to its end with the score, and claims it.
  LeagueClaimExitResponseT PlayToTheEnd(int score) {
    const EventT& league = League();
    const std::int64_t id = _played = league.event_id;
    ListedState(id);
    Win((score + MostPerLevel - 1) / MostPerLevel);
    Send(id, score);
    Advance(std::chrono::seconds(league.event_duration_seconds + 1));
    EXPECT_EQ(League().event_id, id) << "an ended league stays listed until it is claimed";
    const LeagueClaimExitResponseT paid = Decode<LeagueClaimExitResponseT>(Claim(id));
    // On to the next round.
    Advance(6h);
    return paid;
  }

  // The top of the game's ladder of multipliers, and the levels played before new blockers.
  static constexpr int MostPerLevel = 10;
  static constexpr int Practice = 21;
  // What beats every bot of a group.
  static constexpr int Best = 3000;

  std::string _bearer;
  int _level = 40;
  int _counter = 1;
  ListEventResponseT _list;
  std::int64_t _played = 0;
};

TEST_F(ServerLeagues, TheFirstScoreJoinsAGroupOfBotsRankedAroundThePlayer) {
  const std::int64_t id = League().event_id;
  const UserLeagueEventStateT unjoined = ListedState(id);
  EXPECT_EQ(unjoined.league_event_id, id) << "a state is answered before joining";
  EXPECT_EQ(unjoined.leader_board_id, 0);
  EXPECT_EQ(Send(id, 0).leader_board_id, 0) << "no score, no group";
  EXPECT_EQ(Table(id).ranking.size(), 0U);

  Win(12);
  const UserLeagueEventStateT joined = Send(id, 120);
  EXPECT_GT(joined.leader_board_id, 0);
  EXPECT_EQ(joined.score, 120);
  EXPECT_EQ(Send(id, 3).score, 120) << "the score is absolute and only grows";
  EXPECT_EQ(ListedState(id).leader_board_id, joined.leader_board_id);

  const LeagueLeaderBoardResponseT table = Table(id);
  EXPECT_EQ(table.leader_board_id, joined.leader_board_id);
  EXPECT_EQ(table.tier, LeagueTier::BRONZE);
  EXPECT_EQ(table.tier_up_limit, 10);
  EXPECT_EQ(table.tier_down_limit, 0) << "Bronze is never demoted";
  ASSERT_EQ(table.ranking.size(), 30U);
  int bots = 0;
  for (std::size_t place = 0; place < table.ranking.size(); ++place) {
    const LeagueLeaderBoardRankT& row = *table.ranking[place];
    EXPECT_EQ(row.rank, static_cast<int>(place) + 1);
    if (place > 0) EXPECT_LE(row.score, table.ranking[place - 1]->score);
    ASSERT_TRUE(row.profile && row.profile->avatar && row.reward);
    EXPECT_EQ(row.profile->user_id, row.user_id);
    bots += row.user_id < 0;
    if (row.user_id > 0) EXPECT_EQ(row.rank, joined.rank);
  }
  EXPECT_EQ(bots, 29);
  EXPECT_EQ(table.ranking[0]->reward->chest_type, LeagueChestType::GOLD);
  EXPECT_TRUE(table.ranking[29]->reward->reward.empty());

  // The bots play on while the player does not.
  Advance(20h);
  EXPECT_GT(joined.rank, 1);
  EXPECT_LT(joined.rank, 30) << "in the middle of the group";
  EXPECT_GT(ListedState(id).rank, joined.rank);
}

TEST_F(ServerLeagues, AResultIsPaidOnceAndMovesTheTierUpAndDown) {
  const std::int64_t id = League().event_id;
  Send(id, 9);
  EXPECT_EQ(ErrorOf(Claim(id)), Invalid) << "the league runs";

  const LeagueClaimExitResponseT first = PlayToTheEnd(Best);
  EXPECT_FALSE(first.item.empty());
  EXPECT_EQ(first.league_event_id, _played);
  const auto again = Decode<LeagueClaimExitResponseT>(Claim(first.league_event_id));
  EXPECT_EQ(again.item.size(), first.item.size()) << "a lost reply can be asked for again";
  EXPECT_NE(League().event_id, first.league_event_id) << "a claimed league is no longer listed";
  EXPECT_EQ(ListedState(League().event_id).tier, LeagueTier::SILVER);

  // Last of a Silver group: down again, with nothing to pay.
  EXPECT_TRUE(PlayToTheEnd(1).item.empty());
  EXPECT_EQ(ListedState(League().event_id).tier, LeagueTier::BRONZE);

  // Last of a Bronze group: nowhere lower.
  PlayToTheEnd(1);
  EXPECT_EQ(ListedState(League().event_id).tier, LeagueTier::BRONZE);
}

TEST_F(ServerLeagues, ATestSwitchPlaysTheUnclaimedRoundsInItsTier) {
  for (const char* value : {"gold", "Diamond", "5", ""}) {
    EXPECT_THROW(_server->SetSwitch("league-tier", value), std::invalid_argument) << value;
  }
  _server->SetSwitch("league-tier", "diamond");
  const std::int64_t id = League().event_id;
  EXPECT_EQ(ListedState(id).tier, LeagueTier::DIAMOND);
  EXPECT_EQ(Table(id).tier_up_limit, 0) << "the rules are Diamond's";

  // The claim moves the player from the tier that the round was played in, and the best is kept.
  PlayToTheEnd(Best);
  _server->SetSwitch("league-tier", "off");
  EXPECT_EQ(ListedState(League().event_id).tier, LeagueTier::DIAMOND);
}

TEST_F(ServerLeagues, LeaguesLetPassDropATierEach) {
  EXPECT_FALSE(ListedState(League().event_id).tier_down_update) << "a new player has missed nothing";
  PlayToTheEnd(Best);
  PlayToTheEnd(Best);
  ASSERT_EQ(ListedState(League().event_id).tier, LeagueTier::GOLD);
  // Two leagues go by unplayed; the third tells of the drop, as long as it runs.
  Advance(std::chrono::hours(2 * 72));
  const std::int64_t id = League().event_id;
  for (int ask = 0; ask < 2; ++ask) {
    const UserLeagueEventStateT state = ListedState(id);
    EXPECT_EQ(state.tier, LeagueTier::BRONZE);
    ASSERT_TRUE(state.tier_down_update);
    EXPECT_EQ(state.tier_down_update->from_tier, LeagueTier::GOLD);
    EXPECT_EQ(state.tier_down_update->to_tier, LeagueTier::BRONZE);
    EXPECT_EQ(state.tier_down_update->missed_event_count, 2);
  }
  EXPECT_EQ(Send(id, 5).tier, LeagueTier::BRONZE) << "the drop is not taken twice";
  PlayToTheEnd(Best);
  EXPECT_FALSE(ListedState(League().event_id).tier_down_update) << "a league played in turn drops nothing";
}

// A won level scores at most the top of the ladder. Levels won offline arrive with their snapshot before the score that
// they won, and the practice levels before new blockers win without moving the player on, once in a player's life.
TEST_F(ServerLeagues, AScoreIsNoMoreThanTheLevelsWonCanGive) {
  const std::int64_t id = League().event_id;
  ListedState(id);
  const auto refused = [&](int score) {
    return ErrorOf(Post("/league/sync", LeagueSyncRequestT{.league_event_id = id, .score = score}, _bearer));
  };
  EXPECT_EQ(Send(id, 1).score, 1) << "the level just won, whose snapshot comes after";
  EXPECT_EQ(refused(MostPerLevel * (1 + Practice) + 1), Invalid);
  EXPECT_EQ(refused(32767), Invalid);
  EXPECT_EQ(Send(id, MostPerLevel * (1 + Practice)).score, 220) << "with every practice level";
  Win(8);
  EXPECT_EQ(Send(id, MostPerLevel * (9 + Practice)).score, 300) << "eight won offline, at once";
  EXPECT_EQ(refused(MostPerLevel * (9 + Practice) + 1), Invalid);
  EXPECT_EQ(ListedState(id).score, 300) << "a refused score leaves the stored one";

  PlayToTheEnd(Best);
  const std::int64_t next = League().event_id;
  ListedState(next);
  EXPECT_EQ(
      ErrorOf(Post("/league/sync", LeagueSyncRequestT{.league_event_id = next, .score = MostPerLevel + 1}, _bearer)),
      Invalid)
      << "the practice levels were counted in the league before";
}

// Each level counts once, when it is first reached: a snapshot that falls before the league first hears of the player
// and climbs back after wins nothing, and one that rises beyond the pace of play is refused.
TEST_F(ServerLeagues, ALevelCountsOnceInAScore) {
  Sync(_bearer, ++_counter, 15);
  const std::int64_t id = League().event_id;
  ListedState(id);
  Sync(_bearer, ++_counter, 40);
  const auto refused = [&](int score) {
    return ErrorOf(Post("/league/sync", LeagueSyncRequestT{.league_event_id = id, .score = score}, _bearer));
  };
  EXPECT_EQ(refused(MostPerLevel * (1 + Practice) + 1), Invalid) << "the levels climbed back";
  EXPECT_EQ(ErrorOf(Post("/sync", Snapshot(++_counter, 4529), _bearer)), Invalid);
  EXPECT_EQ(refused(MostPerLevel * (1 + Practice) + 1), Invalid);
  Win(1);
  EXPECT_EQ(Send(id, MostPerLevel * (2 + Practice)).score, 230);
}

TEST_F(ServerLeagues, RefusesWhatNoLeagueAsksFor) {
  const std::int64_t id = League().event_id;
  EXPECT_EQ(ErrorOf(Post("/league/sync", LeagueSyncRequestT{.league_event_id = id, .score = -1}, _bearer)), Invalid);
  EXPECT_EQ(ErrorOf(Post("/league/sync", LeagueSyncRequestT{.league_event_id = id, .score = 40000}, _bearer)), Invalid);
  EXPECT_EQ(ErrorOf(Post("/league/sync", LeagueSyncRequestT{.league_event_id = id + 1, .score = 1}, _bearer)), Invalid);
  EXPECT_EQ(ErrorOf(Claim(12345)), Invalid);
  EXPECT_EQ(ErrorOf(Claim(id)), Invalid) << "not in the league";
}

}  // namespace
}  // namespace Kelvo::Server
