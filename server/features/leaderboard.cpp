#include <nlohmann/json.hpp>

#include "developer_build.h"
#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"
#include "server/features/live_events.h"
#include "server/local_server.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// The stars the player last synced; never sent back, only ranked.
constexpr char StarsTally[] = "stars";
constexpr char SyncedTally[] = "stars synced";
// The most stars ever synced: a week counts only what rises above it, as stars are won and never taken back.
constexpr char MostStarsTally[] = "stars most";
// The game holds its stars in 16 bits.
constexpr std::int64_t MostStars = std::numeric_limits<std::uint16_t>::max();
// The last week paid, and the place it paid for, which a repeated claim is answered with.
constexpr char ClaimedWeekTally[] = "weekly stars claimed week";
constexpr char ClaimedRankTally[] = "weekly stars claimed rank";
#if PEBBLEMOOR_DEVELOPER
// Limits of the developers' fill.
constexpr std::int64_t MaxFill = 1000;
#endif

struct WeeklyPrize {
  int firstRank = 0;
  int lastRank = 0;
  // A remote chest's skin, or empty for plain goods.
  std::string chest;
  Goods goods;
};

struct Entry {
  std::int64_t score = 0;
  const Bot* bot = nullptr;
  // The number of a made-up player of the developers' fill, counted from 1.
  std::int64_t filled = 0;
};

// The stars leaderboards: everybody's stars, a country's, and the stars won this week, which pay the week's best once
// it has ended. The week is the calendar's; its result waits until the player has collected or acknowledged it.
class StarsLeaderboard {
 public:
  StarsLeaderboard(const Json& table, const EventCalendar& calendar, std::shared_ptr<const Roster> roster)
      : _calendar(calendar),
        _roster(std::move(roster)),
        _since(std::chrono::seconds(table.at("since").get<std::int64_t>())),
        _stars{.step = std::chrono::hours(ReadPositive(table.at("stars"), "hours")),
               .points = table.at("stars").at("points")},
        _weekly{.step = std::chrono::hours(ReadPositive(table.at("weekly"), "hours")),
                .points = table.at("weekly").at("points")} {
    for (const Json& entry : table.at("weekly_rewards")) {
      WeeklyPrize prize{.firstRank = entry.at("ranks").at(0),
                        .lastRank = entry.at("ranks").at(1),
                        .chest = entry.value("chest", ""),
                        .goods = ReadGoods(entry.at("goods"))};
      if (prize.firstRank < 1 || prize.lastRank < prize.firstRank) throw std::invalid_argument("bad ranks");
      _prizes.push_back(std::move(prize));
    }
  }

  void Sync(const Call& call, const LeaderboardSyncRequestT& request) const {
    if (request.score < 0 || request.score > MostStars) throw Refusal::Invalid("The stars are out of range");
    // The first sync only sets where the player stands. Stars that come back after a lower sync, as from a device
    // that was behind, were counted when they were first won.
    const bool isFirst = call.Tally(SyncedTally) == 0;
    const std::int64_t most = std::max(call.Tally(MostStarsTally), call.Tally(StarsTally));
    const std::int64_t gained = isFirst ? 0 : request.score - most;
    call.SetTally(StarsTally, request.score);
    call.SetTally(MostStarsTally, std::max(most, request.score));
    call.SetTally(SyncedTally, 1);
    // The stars count for the week that runs, even while the last one's result waits to be collected.
    const std::optional<ScheduledEvent> week = _calendar.Running(call, EventKind::WeeklyLeaderboard);
    if (gained <= 0 || !week || !week->eligible) return;
    call.SetTally(WeeklyTally(*week), call.Tally(WeeklyTally(*week)) + gained);
    EventCalendar::MarkJoined(call, *week);
  }

  LeaderboardResponseT Board(const Call& call, LeaderboardType type) const {
    LeaderboardResponseT response;
    response.leaderboard = Boxed(LeaderboardT{});
    LeaderboardT& board = *response.leaderboard;
    board.key = EnumNameLeaderboardType(type);
    board.player_index = -1;
    const std::optional<ScheduledEvent> week = Week(call);
    if (type == LeaderboardType::WEEKLY_EVENT && !week) return response;
    if (type != LeaderboardType::GLOBAL && type != LeaderboardType::LOCAL && type != LeaderboardType::WEEKLY_EVENT) {
      throw Refusal::Invalid("There is no such leaderboard");
    }
    const PlayerT player = LoadPlayer(call);
    const std::string country = player.user->country ? player.user->country->country_code : "";
    std::vector<Entry> entries;
    const bool weekly = type == LeaderboardType::WEEKLY_EVENT;
    const std::int64_t mine = weekly ? call.Tally(WeeklyTally(*week)) : call.Tally(StarsTally);
    // A week's board lists only those who have won stars in it.
    if (!weekly || mine > 0) entries.push_back({.score = mine});
    for (const Bot* bot :
         _roster->Draw(Roster::Key("stars"), _roster->Bots().size(), type == LeaderboardType::LOCAL ? country : "")) {
      const std::int64_t score = weekly ? WeeklyScore(*bot, *week, call.now) : AllTimeScore(*bot, call.now);
      if (score > 0) entries.push_back({.score = score, .bot = bot});
    }
    AddFilled(call, type, entries);
    std::ranges::stable_sort(entries, std::ranges::greater{}, &Entry::score);
    for (std::size_t place = 0; place < entries.size(); ++place) {
      const Entry& entry = entries[place];
      LeaderboardRankingT row;
      row.rank = static_cast<std::int64_t>(place);
      row.score = entry.score;
      row.profile = Boxed(Roster::RowProfile(entry.bot, player));
      if (entry.filled) row.profile->user_id = -entry.filled;
      row.user = Boxed(LeaderboardUserT{.id = row.profile->user_id,
                                        .name = row.profile->name,
                                        .avatar_bundle_id = row.profile->avatar->avatar_bundle_id,
                                        .avatar_id = row.profile->avatar->avatar_id});
      if (weekly) row.reward = Boxed(RewardOf(static_cast<int>(place) + 1));
      if (!entry.bot && !entry.filled) board.player_index = static_cast<std::int64_t>(place);
      board.ranking.push_back(Boxed(std::move(row)));
    }
    return response;
  }

  WeeklyLeaderboardUserStateResponseT UserState(const Call& call) const {
    WeeklyLeaderboardUserStateResponseT response;
    const std::optional<ScheduledEvent> week = Week(call);
    if (!week) return response;
    if (!week->ended) {
      response.weekly_leaderboard_duration = week->SecondsLeft(call.now);
      return response;
    }
    const LeaderboardRewardT reward = RewardOf(WeeklyRank(call, *week));
    const bool rewarded = !reward.rewards.empty() || reward.chest;
    response.weekly_leaderboard_state =
        rewarded ? LeaderboardState::USER_WON_REWARD : LeaderboardState::USER_HAS_POINT_NO_REWARD;
    return response;
  }

  // Collects or acknowledges the ended week. With none waiting, it pays nothing, unless asked to repeat: then the last
  // week paid is answered alike, so that a game that never heard the answer is paid, and knows the week by its id.
  LeaderboardClaimRewardResponseT Claim(const Call& call, const LeaderboardClaimRewardRequestT& request) const {
    LeaderboardClaimRewardResponseT response;
    const std::optional<ScheduledEvent> week = Week(call);
    int rank = 0;
    if (week && week->ended) {
      rank = WeeklyRank(call, *week);
      EventCalendar::MarkClaimed(call, *week);
      call.SetTally(ClaimedWeekTally, week->id);
      call.SetTally(ClaimedRankTally, rank);
      response.week_id = week->id;
    } else if (request.repeat && call.Tally(ClaimedWeekTally) != 0) {
      rank = static_cast<int>(call.Tally(ClaimedRankTally));
      response.week_id = call.Tally(ClaimedWeekTally);
    } else {
      return response;
    }
    LeaderboardRewardT reward = RewardOf(rank);
    response.rewards = std::move(reward.rewards);
    if (reward.chest) {
      for (auto& item : reward.chest->rewards) response.rewards.push_back(std::move(item));
    }
    return response;
  }

#if PEBBLEMOOR_DEVELOPER
  // Made-up players on one board of this player's, up to `max_point` stars each, so that a tester sees it full.
  void Fill(const Call& call, const LeaderboardCheatFillRequestT& request) const {
    if (request.count < 1 || request.count > MaxFill || request.max_point < 1) {
      throw Refusal::Invalid("The fill is out of range");
    }
    if (request.type != LeaderboardType::GLOBAL && request.type != LeaderboardType::LOCAL &&
        request.type != LeaderboardType::WEEKLY_EVENT) {
      throw Refusal::Invalid("There is no such leaderboard");
    }
    call.SetTally(FillCountTally(request.type), request.count);
    call.SetTally(FillPointsTally(request.type), request.max_point);
  }
#endif

 private:
  static std::string WeeklyTally(const ScheduledEvent& week) { return fmt::format("weekly stars {}", week.id); }
  static std::string FillCountTally(LeaderboardType type) {
    return fmt::format("stars fill {}", EnumNameLeaderboardType(type));
  }
  static std::string FillPointsTally(LeaderboardType type) {
    return fmt::format("stars fill points {}", EnumNameLeaderboardType(type));
  }

  // The made-up players wear the roster's faces, with stars drawn for this player.
  void AddFilled(const Call& call, LeaderboardType type, std::vector<Entry>& entries) const {
    const std::int64_t count = call.Tally(FillCountTally(type));
    const std::int64_t points = call.Tally(FillPointsTally(type));
    const std::span<const Bot> bots = _roster->Bots();
    if (count <= 0 || points <= 0 || bots.empty()) return;
    for (std::int64_t number = 1; number <= count; ++number) {
      const Bot& face = bots[static_cast<std::size_t>(number - 1) % bots.size()];
      const std::uint64_t draw = Roster::Key("stars fill", {call.session.playerId, number});
      entries.push_back({.score = 1 + static_cast<std::int64_t>(draw % static_cast<std::uint64_t>(points)),
                         .bot = &face,
                         .filled = number});
    }
  }

  std::optional<ScheduledEvent> Week(const Call& call) const {
    return _calendar.Current(call, EventKind::WeeklyLeaderboard);
  }

  std::int64_t AllTimeScore(const Bot& bot, Milliseconds now) const {
    return _roster->Score(bot, Roster::Key("stars"), _since, now, _stars);
  }
  std::int64_t WeeklyScore(const Bot& bot, const ScheduledEvent& week, Milliseconds now) const {
    return _roster->Score(bot, Roster::Key("weekly stars", {week.id}), week.start, std::min(now, week.end), _weekly);
  }

  int WeeklyRank(const Call& call, const ScheduledEvent& week) const {
    const std::int64_t mine = call.Tally(WeeklyTally(week));
    if (mine <= 0) return 0;
    int rank = 1;
    for (const Bot& bot : _roster->Bots()) rank += WeeklyScore(bot, week, call.now) > mine;
    return rank;
  }

  LeaderboardRewardT RewardOf(int rank) const {
    LeaderboardRewardT reward;
    for (const WeeklyPrize& prize : _prizes) {
      if (rank < prize.firstRank || rank > prize.lastRank) continue;
      if (prize.chest.empty()) {
        reward.rewards = BoxedAll(prize.goods);
      } else {
        reward.chest = Boxed(RemoteChestT{});
        reward.chest->skin = prize.chest;
        reward.chest->rewards = BoxedAll(prize.goods);
      }
    }
    return reward;
  }

  const EventCalendar& _calendar;
  std::shared_ptr<const Roster> _roster;
  Milliseconds _since;
  Growth _stars;
  Growth _weekly;
  std::vector<WeeklyPrize> _prizes;
};

}  // namespace

void AddStarsLeaderboard(const Setup& setup) {
  std::shared_ptr<const StarsLeaderboard> stars;
  setup.ReadTable("leaderboard", [&](const Json& table) {
    stars = std::make_shared<StarsLeaderboard>(table, setup.calendar, setup.roster);
  });
  setup.router.On<LeaderboardSyncRequestT>("/leaderboard/sync/v2", [stars](Call& call, const auto& request) {
    stars->Sync(call, request);
    return LeaderboardSyncV2ResponseT{};
  });
  setup.router.On<LeaderboardRequestT>(
      "/leaderboard", [stars](Call& call, const auto& request) { return stars->Board(call, request.type); });
  setup.router.On<WeeklyLeaderboardUserStateRequestT>(
      "/leaderboard/weekly/user-state", [stars](Call& call, const auto&) { return stars->UserState(call); });
  setup.router.On<LeaderboardClaimRewardRequestT>(
      "/leaderboard/claim", [stars](Call& call, const auto& request) { return stars->Claim(call, request); });
#if PEBBLEMOOR_DEVELOPER
  if (setup.options.developerCalls) {
    setup.router.On<LeaderboardCheatFillRequestT>(
        "/leaderboard/cheat", [stars](Call& call, const auto& request) { stars->Fill(call, request); });
  }
#endif
}

}  // namespace Kelvo::Server
