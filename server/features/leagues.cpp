#include <nlohmann/json.hpp>

#include "developer_build.h"
#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

constexpr int MaxGroupSize = 127;
constexpr std::int64_t MaxScore = std::numeric_limits<std::int16_t>::max();
constexpr int TopTier = static_cast<int>(LeagueTier::DIAMOND);
// The tier that a player of the tiered league is in, kept across its rounds.
constexpr char TierTally[] = "league tier";
// The round of the tiered league that the player last joined.
constexpr char LastRoundTally[] = "league last round";

struct Tier {
  // The places that move up a tier, and from which on a player moves down; 0 moves nobody.
  int up = 0;
  int down = 0;
  // The prizes' coins are multiplied so.
  int coins = 1;
};

struct Prize {
  int firstRank = 0;
  int lastRank = 0;
  LeagueChestType chest = LeagueChestType::NONE;
  Goods goods;
};

// What one kind of league pays and how fast its bots score.
struct LeagueRules {
  LeagueRules(const Json& table, bool tiered, int topMultiplier) : tiered(tiered), topMultiplier(topMultiplier) {
    growth = {.step = std::chrono::hours(ReadPositive(table.at("growth"), "hours")),
              .points = table.at("growth").at("points")};
    for (const Json& entry : table.at("tiers")) {
      tiers.push_back({.up = entry.at("up"), .down = entry.at("down"), .coins = ReadPositive(entry, "coins")});
    }
    if (tiers.size() != (tiered ? TopTier + 1 : 1U)) throw std::invalid_argument("wrong number of tiers");
    // Bronze moves nobody down and Diamond nobody up.
    if (tiers.front().down != 0 || tiers.back().up != 0) throw std::invalid_argument("the end tiers must not move");
    for (const Json& entry : table.at("rewards")) {
      Prize prize{.firstRank = entry.at("ranks").at(0), .lastRank = entry.at("ranks").at(1)};
      if (entry.contains("chest")) {
        prize.chest =
            ValueNamed(entry.at("chest").get<std::string>(), EnumValuesLeagueChestType(), EnumNameLeagueChestType);
      }
      prize.goods = ReadGoods(entry.at("goods"));
      if (prize.firstRank < 1 || prize.lastRank < prize.firstRank) throw std::invalid_argument("bad ranks");
      prizes.push_back(std::move(prize));
    }
  }

  bool tiered;
  // A won level scores at most this: its points, times the top of the game's ladder of multipliers for a streak.
  int topMultiplier;
  Growth growth;
  std::vector<Tier> tiers;
  std::vector<Prize> prizes;
};

struct Standing {
  std::int64_t userId = 0;
  std::int64_t score = 0;
  const Bot* bot = nullptr;
};

// Both leagues: the tiered one and the ladybug league. A player's first scoring sync puts them into a group of bots of
// their tier; the group is ranked by score, and the result is claimed once the league has ended.
class Leagues {
 public:
  Leagues(const Json& table, const EventCalendar& calendar, std::shared_ptr<const Roster> roster,
          std::int64_t practiceLevels)
      : _calendar(calendar),
        _roster(std::move(roster)),
        _groupSize(ReadPositive(table, "group_size")),
        _practiceLevels(practiceLevels),
        _league(table.at("LEAGUE"), true, ReadPositive(table, "top_multiplier")),
        _ladyBugLeague(table.at("LADY_BUG_LEAGUE"), false, ReadPositive(table, "top_multiplier")) {
    if (_groupSize > MaxGroupSize) throw std::invalid_argument("a group holds at most 127 players");
    if (std::cmp_greater(_groupSize, _roster->Bots().size() + 1)) throw std::invalid_argument("too few bots");
  }

  UserLeagueEventStateT State(const Call& call, const ScheduledEvent& event) const {
    DropForMissedLeagues(call, event);
    MarkFirstLevel(call, event);
    UserLeagueEventStateT state;
    state.league_event_id = event.id;
    state.leader_board_id = call.Tally(GroupTally(event));
    state.tier = static_cast<LeagueTier>(TierOf(call, event));
    state.score = static_cast<std::int16_t>(call.Tally(ScoreTally(event)));
    if (state.leader_board_id > 0) state.rank = static_cast<std::int8_t>(RankOf(call, event));
    if (const std::int64_t from = call.Tally(DropFromTally(event)); from > 0) {
      state.tier_down_update =
          Boxed(TierTransitionT{.from_tier = static_cast<LeagueTier>(from - 1),
                                .to_tier = static_cast<LeagueTier>(call.Tally(DropToTally(event))),
                                .missed_event_count = static_cast<std::int32_t>(call.Tally(DropMissedTally(event)))});
    }
    return state;
  }

  LeagueSyncResponseT Sync(const Call& call, const LeagueSyncRequestT& request) const {
    const ScheduledEvent event = FindLeague(call, request.league_event_id);
    if (request.score < 0 || request.score > MaxScore) throw Refusal::Invalid("The score is out of range");
    DropForMissedLeagues(call, event);
    MarkFirstLevel(call, event);
    if (event.eligible && !event.ended) {
      if (!CanHaveScored(call, event, request.score))
        throw Refusal::Invalid("The score is more than the levels won give");
      // The game sends its whole score, which only grows.
      call.SetTally(ScoreTally(event), std::max<std::int64_t>(call.Tally(ScoreTally(event)), request.score));
      if (request.score > 0) Join(call, event);
    }
    LeagueSyncResponseT response;
    response.state = Boxed(State(call, event));
    return response;
  }

  LeagueLeaderBoardResponseT Leaderboard(const Call& call, const LeagueLeaderBoardRequestT& request) const {
    const ScheduledEvent event = FindLeague(call, request.league_event_id);
    const Tier& tier = TierRules(call, event);
    LeagueLeaderBoardResponseT response;
    response.league_event_id = event.id;
    response.tier = static_cast<LeagueTier>(TierOf(call, event));
    response.leader_board_id = call.Tally(GroupTally(event));
    if (response.leader_board_id == 0) return response;
    response.tier_up_limit = static_cast<std::int8_t>(tier.up);
    response.tier_down_limit = static_cast<std::int8_t>(tier.down);
    const PlayerT player = LoadPlayer(call);
    const std::vector<Standing> standings = Rank(call, event);
    for (std::size_t place = 0; place < standings.size(); ++place) {
      const Standing& standing = standings[place];
      LeagueLeaderBoardRankT row;
      row.user_id = standing.userId;
      row.rank = static_cast<std::int8_t>(place + 1);
      row.score = static_cast<std::int16_t>(standing.score);
      row.profile = Boxed(Roster::RowProfile(standing.bot, player));
      row.name = row.profile->name;
      row.avatar_bundle_id = row.profile->avatar->avatar_bundle_id;
      row.avatar_id = row.profile->avatar->avatar_id;
      row.reward = Boxed(RewardOf(RulesOf(event), tier, static_cast<int>(place + 1)));
      response.ranking.push_back(Boxed(std::move(row)));
    }
    return response;
  }

  // Pays once: a second claim of the same league answers what the first did, so that a reply that was lost can be
  // asked for again, and leaves the tier where the first put it.
  LeagueClaimExitResponseT Claim(const Call& call, const LeagueClaimAndExitRequestT& request) const {
    const std::int64_t id = request.league_event_id;
    if (call.Tally(FinalRankTally(id)) == 0) {
      const ScheduledEvent event = FindLeague(call, id);
      if (!event.ended) throw Refusal::Invalid("The league has not ended");
      if (call.Tally(GroupTally(event)) == 0) throw Refusal::Invalid("The player is not in this league");
      const int rank = RankOf(call, event);
      const int tier = TierOf(call, event);
      call.SetTally(FinalRankTally(id), rank);
      call.SetTally(FinalTierTally(id), tier);
      call.SetTally(FinalKindTally(id), static_cast<std::int64_t>(event.kind));
      if (RulesOf(event).tiered) call.SetTally(TierTally, tier + Movement(RulesOf(event).tiers[tier], tier, rank));
      EventCalendar::MarkClaimed(call, event);
    }
    const LeagueRules& rules = ClaimedRules(call, id);
    const auto tier = static_cast<std::size_t>(call.Tally(FinalTierTally(id)));
    LeagueClaimExitResponseT response;
    response.league_event_id = id;
    response.item =
        std::move(RewardOf(rules, rules.tiers.at(tier), static_cast<int>(call.Tally(FinalRankTally(id)))).reward);
    return response;
  }

#if PEBBLEMOOR_DEVELOPER
  // Puts the player into the group at once, whatever their score.
  void Fill(const Call& call, const FillLeagueLeaderBoardCheatRequestT& request) const {
    const ScheduledEvent event = FindLeague(call, request.league_event_id);
    if (!event.eligible || event.ended) throw Refusal::Invalid("The league does not run");
    Join(call, event);
  }
#endif

 private:
  static std::string GroupTally(const ScheduledEvent& event) { return fmt::format("league {} group", event.id); }
  static std::string ScoreTally(const ScheduledEvent& event) { return fmt::format("league {} score", event.id); }
  static std::string FinalRankTally(std::int64_t id) { return fmt::format("league {} final rank", id); }
  static std::string FinalTierTally(std::int64_t id) { return fmt::format("league {} final tier", id); }
  static std::string FinalKindTally(std::int64_t id) { return fmt::format("league {} final kind", id); }
  static std::string DropCheckedTally(const ScheduledEvent& event) {
    return fmt::format("league {} drop checked", event.id);
  }
  static std::string DropFromTally(const ScheduledEvent& event) { return fmt::format("league {} drop from", event.id); }
  static std::string DropToTally(const ScheduledEvent& event) { return fmt::format("league {} drop to", event.id); }
  static std::string DropMissedTally(const ScheduledEvent& event) {
    return fmt::format("league {} drop missed", event.id);
  }

  // A player who let tiered leagues pass unplayed drops a tier for each, down to Bronze, when the next one that they
  // see is listed; that league's state tells the game, as long as it runs.
  void DropForMissedLeagues(const Call& call, const ScheduledEvent& event) const {
    if (!RulesOf(event).tiered || !event.eligible || call.Tally(DropCheckedTally(event)) != 0) return;
    call.SetTally(DropCheckedTally(event), 1);
    const std::int64_t last = call.Tally(LastRoundTally);
    const std::int64_t missed = event.round - last - 1;
    const auto tier = static_cast<int>(std::clamp<std::int64_t>(call.Tally(TierTally), 0, TopTier));
    if (last == 0 || missed <= 0 || tier == 0 || call.Tally(GroupTally(event)) > 0) return;
    const int to = static_cast<int>(std::max<std::int64_t>(0, tier - missed));
    call.SetTally(TierTally, to);
    call.SetTally(DropFromTally(event), tier + 1);
    call.SetTally(DropToTally(event), to);
    call.SetTally(DropMissedTally(event), missed);
  }

  static std::string FirstLevelTally(const ScheduledEvent& event) {
    return fmt::format("league {} first level", event.id);
  }

  // A won level scores at most this.
  std::int64_t MostPerLevel(const ScheduledEvent& event) const {
    const std::int64_t most = RulesOf(event).topMultiplier;
    // A ladybug league counts the bugs caught, up to so many in a level.
    if (event.kind == EventKind::LadyBugLeague) return most * event.config->at("bug_limit_per_level").get<int>();
    return most;
  }

  // The level that the player had when the server first heard of them in this league, or from which a score kept from
  // before was won: every point is won from there.
  void MarkFirstLevel(const Call& call, const ScheduledEvent& event) const {
    if (call.Tally(FirstLevelTally(event)) != 0) return;
    const std::int64_t perLevel = MostPerLevel(event);
    const std::int64_t scoredLevels = (call.Tally(ScoreTally(event)) + perLevel - 1) / perLevel;
    call.SetTally(FirstLevelTally(event), std::max<std::int64_t>(CountedLevel(call) - scoredLevels, 1));
  }

  // Each point is won by a level, at most the top of the ladder, and the level just won may come before the snapshot
  // that holds it. A score won offline arrives after the snapshot with the levels that won it.
  bool CanHaveScored(const Call& call, const ScheduledEvent& event, std::int64_t score) const {
    const std::int64_t perLevel = MostPerLevel(event);
    const std::int64_t won = CountedLevel(call) - call.Tally(FirstLevelTally(event)) + 1;
    return CanHaveWon(call, "league", event.id, (score + perLevel - 1) / perLevel, won, _practiceLevels);
  }

  ScheduledEvent FindLeague(const Call& call, std::int64_t id) const {
    std::optional<ScheduledEvent> event = _calendar.Find(call, id);
    if (!event || (event->kind != EventKind::League && event->kind != EventKind::LadyBugLeague)) {
      throw Refusal::Invalid("There is no such league");
    }
    return *event;
  }

  const LeagueRules& RulesOf(const ScheduledEvent& event) const {
    return event.kind == EventKind::League ? _league : _ladyBugLeague;
  }
  // The league that a claimed result came from.
  const LeagueRules& ClaimedRules(const Call& call, std::int64_t id) const {
    return call.Tally(FinalKindTally(id)) == static_cast<std::int64_t>(EventKind::League) ? _league : _ladyBugLeague;
  }

  int TierOf(const Call& call, const ScheduledEvent& event) const {
    if (!RulesOf(event).tiered) return 0;
    // A claimed league is shown in the tier that it was played in.
    if (call.Tally(FinalRankTally(event.id)) > 0) return static_cast<int>(call.Tally(FinalTierTally(event.id)));
    if (const std::optional<int> forced = call.switches.LeagueTier()) return *forced;
    return static_cast<int>(std::clamp<std::int64_t>(call.Tally(TierTally), 0, TopTier));
  }
  const Tier& TierRules(const Call& call, const ScheduledEvent& event) const {
    return RulesOf(event).tiers.at(static_cast<std::size_t>(TierOf(call, event)));
  }

  static int Movement(const Tier& rules, int tier, int rank) {
    if (rank <= rules.up && tier < TopTier) return 1;
    if (rules.down != 0 && rank >= rules.down && tier > 0) return -1;
    return 0;
  }

  void Join(const Call& call, const ScheduledEvent& event) const {
    if (call.Tally(GroupTally(event)) > 0) return;
    // Players of one tier in one round share a group, and so its bots.
    call.SetTally(GroupTally(event), event.id * 10 + TierOf(call, event) + 1);
    if (RulesOf(event).tiered) call.SetTally(LastRoundTally, event.round);
    EventCalendar::MarkJoined(call, event);
  }

  // The group at the league's end at the latest; the player ahead of bots of the same score.
  std::vector<Standing> Rank(const Call& call, const ScheduledEvent& event) const {
    const std::int64_t group = call.Tally(GroupTally(event));
    const std::uint64_t key = Roster::Key("league", {event.id, group});
    const Milliseconds until = std::min(call.now, event.end);
    std::vector<Standing> standings{{.userId = call.session.playerId, .score = call.Tally(ScoreTally(event))}};
    for (const Bot* bot : _roster->Draw(key, static_cast<std::size_t>(_groupSize - 1))) {
      const std::int64_t score = _roster->Score(*bot, key, event.start, until, RulesOf(event).growth);
      standings.push_back({.userId = bot->userId, .score = std::min(score, MaxScore), .bot = bot});
    }
    std::ranges::stable_sort(standings, std::ranges::greater{}, &Standing::score);
    return standings;
  }

  int RankOf(const Call& call, const ScheduledEvent& event) const {
    const std::vector<Standing> standings = Rank(call, event);
    const auto mine = std::ranges::find(standings, call.session.playerId, &Standing::userId);
    return static_cast<int>(mine - standings.begin()) + 1;
  }

  static LeagueRankRewardT RewardOf(const LeagueRules& rules, const Tier& tier, int rank) {
    LeagueRankRewardT reward;
    for (const Prize& prize : rules.prizes) {
      if (rank < prize.firstRank || rank > prize.lastRank) continue;
      reward.chest_type = prize.chest;
      for (ItemT item : prize.goods) {
        if (CoinT* coins = item.data.AsCoin()) coins->amount *= tier.coins;
        reward.reward.push_back(Boxed(std::move(item)));
      }
      break;
    }
    return reward;
  }

  const EventCalendar& _calendar;
  std::shared_ptr<const Roster> _roster;
  int _groupSize;
  std::int64_t _practiceLevels;
  LeagueRules _league;
  LeagueRules _ladyBugLeague;
};

}  // namespace

void AddLeagues(const Setup& setup) {
  std::shared_ptr<const Leagues> leagues;
  const std::int64_t practiceLevels = ReadPracticeLevels(setup);
  setup.ReadTable("leagues", [&](const Json& table) {
    leagues = std::make_shared<Leagues>(table, setup.calendar, setup.roster, practiceLevels);
  });
  const auto state = [leagues](const Call& call, const ScheduledEvent& event) {
    UserEventStateDataUnion data;
    data.Set(leagues->State(call, event));
    return data;
  };
  // The calendar's plain configurations serve both.
  setup.calendar.Define(EventKind::League, {.userState = state});
  setup.calendar.Define(EventKind::LadyBugLeague, {.userState = state});
  setup.router.On<LeagueSyncRequestT>(
      "/league/sync", [leagues](Call& call, const auto& request) { return leagues->Sync(call, request); });
  setup.router.On<LeagueLeaderBoardRequestT>("/league/leaderboard", [leagues](Call& call, const auto& request) {
    return leagues->Leaderboard(call, request);
  });
  setup.router.On<LeagueClaimAndExitRequestT>(
      "/league/claim-exit", [leagues](Call& call, const auto& request) { return leagues->Claim(call, request); });
#if PEBBLEMOOR_DEVELOPER
  if (setup.options.developerCalls) {
    setup.router.On<FillLeagueLeaderBoardCheatRequestT>(
        "/league/cheat-fill-leaderboard", [leagues](Call& call, const auto& request) { leagues->Fill(call, request); });
  }
#endif
}

}  // namespace Kelvo::Server
