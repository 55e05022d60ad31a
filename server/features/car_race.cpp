// The car race: up to five racers, the player and bots of the roster, each scoring a point a won level; the first
// three over the finish line take the rank rewards, and a won stage moves the player on to the next.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "developer_build.h"
#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/core/roster.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

constexpr std::size_t BotCount = 4;
constexpr int RewardedRanks = 3;
#if PEBBLEMOOR_DEVELOPER
// The most points that testers may give the bots of one race.
constexpr int MaxBotBonus = 1000;
#endif
// Bots are looked at by the minute when the server finds out when they finished.
constexpr Milliseconds FinishResolution = 1min;

// The race's rules, from the calendar's row.
struct Rules {
  explicit Rules(const Json& config) {
    for (const Json& score : config.at("finish_scores")) finishScores.push_back(score.get<int>());
    for (const Json& goods : config.at("rank_rewards")) rankRewards.push_back(ReadGoods(goods));
    for (const Json& goods : config.at("stage_winner_rewards")) stageWinnerRewards.push_back(ReadGoods(goods));
    adRetries = config.at("ad_retries");
    retryCost = config.at("retry_cost");
    growth = {.step = std::chrono::minutes(config.at("bot_step_minutes").get<int>()),
              .points = config.at("bot_points").get<double>()};
    if (finishScores.empty() || rankRewards.size() > RewardedRanks) {
      throw std::invalid_argument("a race needs finish scores, and pays at most three ranks");
    }
  }

  int FinishScore(int stage) const {
    return finishScores.at(std::clamp(stage, 1, static_cast<int>(finishScores.size())) - 1);
  }

  std::vector<int> finishScores;
  std::vector<Goods> rankRewards;
  std::vector<Goods> stageWinnerRewards;
  int adRetries = 0;
  Json retryCost;
  Growth growth;
};

// The player's race in one event, as stored.
struct Standing {
  int stage = 0;
  // The stage that the race was joined at.
  int raceStage = 0;
  int adRetriesUsed = 0;
  std::int64_t raceId = 0;
  Milliseconds joined{0};
  // The player's counted level then: the race scores a point for each level won since.
  std::int64_t joinedAtLevel = 0;
  int score = 0;
  // When the player's score reached the finish; 0 while it has not.
  Milliseconds finished{0};
  // Claimed, and the rank whose rewards the claim paid (0 for none), answered again to a game that lost the answer.
  bool claimed = false;
  // The digest of the device whose call claimed it: only that device is answered the claim again, or told its retry.
  std::string claimedBy;
  int paidRank = 0;
  // The retry that the claim took: NONE for a won race or one left without a retry.
  CostType retry = CostType::NONE;
  // Points that a tester gave every bot of the race, counted from the moment of the first such gift.
  int botBonus = 0;
  Milliseconds botBonusSince{0};
};

void to_json(Json& json, const Standing& standing) {
  json = {{"stage", standing.stage},
          {"race_stage", standing.raceStage},
          {"ad_retries_used", standing.adRetriesUsed},
          {"race", standing.raceId},
          {"joined", standing.joined.count()},
          {"joined_at_level", standing.joinedAtLevel},
          {"score", standing.score},
          {"finished", standing.finished.count()},
          {"claimed", standing.claimed},
          {"claimed_by", standing.claimedBy},
          {"paid_rank", standing.paidRank},
          {"retry", static_cast<int>(standing.retry)},
          {"bot_bonus", standing.botBonus},
          {"bot_bonus_since", standing.botBonusSince.count()}};
}

void from_json(const Json& json, Standing& standing) {
  standing.stage = json.at("stage");
  standing.raceStage = json.value("race_stage", standing.stage);
  standing.adRetriesUsed = json.at("ad_retries_used");
  standing.raceId = json.at("race");
  standing.joined = Milliseconds(json.at("joined").get<std::int64_t>());
  standing.joinedAtLevel = json.value<std::int64_t>("joined_at_level", 0);
  standing.score = json.at("score");
  standing.finished = Milliseconds(json.at("finished").get<std::int64_t>());
  standing.claimed = json.at("claimed");
  standing.claimedBy = json.value("claimed_by", "");
  standing.paidRank = json.at("paid_rank");
  standing.retry = static_cast<CostType>(json.value("retry", 0));
  standing.botBonus = json.value("bot_bonus", 0);
  standing.botBonusSince = Milliseconds(json.value<std::int64_t>("bot_bonus_since", 0));
}

// One racer at a moment.
struct Entry {
  std::int64_t userId = 0;
  int score = 0;
  // Milliseconds::max() while not over the line.
  Milliseconds finished = Milliseconds::max();
  const Bot* bot = nullptr;
};

class CarRace {
 public:
  CarRace(const Setup& setup)
      : _calendar(setup.calendar), _roster(setup.roster), _practiceLevels(ReadPracticeLevels(setup)) {
    setup.database.Run(
        "CREATE TABLE IF NOT EXISTS car_races (player INTEGER, event INTEGER, standing TEXT, PRIMARY KEY (player, "
        "event))");
  }

  UserEventStateDataUnion UserState(const Call& call, const ScheduledEvent& event) const {
    UserEventStateDataUnion state;
    state.Set(StateOf(call, event, Load(call, event)));
    return state;
  }

  CarRaceStartResponseT Join(const Call& call) const {
    const ScheduledEvent event = RunningEvent(call);
    Standing standing = Load(call, event);
    if (standing.raceId != 0 && !standing.claimed) throw Refusal::Invalid("The player is in a race already");
    standing.stage = std::max(standing.stage, 1);
    standing.raceStage = standing.stage;
    standing.raceId = event.id * 1000 + call.Tally(RacesTally(event)) + 1;
    call.CountUp(RacesTally(event));
    standing.joined = call.now;
    standing.joinedAtLevel = CountedLevel(call);
    standing.score = 0;
    standing.finished = Milliseconds(0);
    standing.claimed = false;
    standing.claimedBy.clear();
    standing.paidRank = 0;
    standing.retry = CostType::NONE;
    Store(call, event, standing);
    EventCalendar::MarkJoined(call, event);
    CarRaceStartResponseT reply;
    reply.race = Boxed(RaceOf(call, event, standing));
    return reply;
  }

  CarRaceSyncResponseT Sync(const Call& call, const CarRaceSyncRequestT& request) const {
    const ScheduledEvent event = FoundEvent(call, request.car_race_event_id);
    Standing standing = Load(call, event);
    if (standing.raceId == 0 || standing.claimed) throw Refusal::Invalid("The player is in no race");
    const Rules rules(*event.config);
    // A point for each level won since joining, and for the one just won, as the game may send its score before the
    // snapshot that holds the level; levels won offline arrive with the snapshot that the game sends on connecting.
    const std::int64_t won = CountedLevel(call) - standing.joinedAtLevel + 1;
    if (!CanHaveWon(call, "car race", standing.raceId, request.score, won, _practiceLevels)) {
      throw Refusal::Invalid("The score is more than the levels won since joining");
    }
    // A race that is decided takes no more points, and a score never goes back.
    if (Decide(call, event, standing).first == RaceState::ACTIVE) {
      standing.score = std::clamp(request.score, standing.score, rules.FinishScore(standing.raceStage));
      if (standing.score >= rules.FinishScore(standing.raceStage) && standing.finished == Milliseconds(0)) {
        standing.finished = call.now;
      }
      Store(call, event, standing);
    }
    CarRaceSyncResponseT reply;
    reply.state = Boxed(StateOf(call, event, standing));
    return reply;
  }

#if PEBBLEMOOR_DEVELOPER
  // Moves the bots of the running race on, so that a tester sees it decided.
  void MoveBotsOn(const Call& call, const CarRaceCheatRequestT& request) const {
    if (request.amount < 1 || request.amount > MaxBotBonus) throw Refusal::Invalid("The amount is out of range");
    const ScheduledEvent event = RunningEvent(call);
    Standing standing = Load(call, event);
    if (standing.raceId == 0 || standing.claimed) throw Refusal::Invalid("The player is in no race");
    if (Decide(call, event, standing).first != RaceState::ACTIVE) throw Refusal::Invalid("The race is decided");
    if (standing.botBonus == 0) standing.botBonusSince = call.now;
    standing.botBonus = std::min(standing.botBonus + request.amount, MaxBotBonus);
    Store(call, event, standing);
  }
#endif

  CarRaceClaimExitResponseT Exit(const Call& call, const CarRaceClaimExitRequestT& request) const {
    const std::optional<ScheduledEvent> current = _calendar.Current(call, EventKind::CarRace);
    Standing standing = current ? Load(call, *current) : Standing();
    // A claim of a round that has ended since, asked again by the device whose answer was lost, is answered from the
    // round that it claimed: the calendar has moved on to the next.
    if (request.repeat && standing.raceId == 0) {
      if (const std::optional<std::pair<ScheduledEvent, Standing>> claimed = LastClaimed(call)) {
        return ExitReply(call, claimed->first, claimed->second, true);
      }
    }
    if (!current) throw Refusal::Invalid("There is no race to leave");
    const ScheduledEvent& event = *current;
    if (standing.raceId == 0) throw Refusal::Invalid("The player is in no race");
    // A race claimed before pays only the device that claimed it, asking again for the answer that it lost; another
    // device, or one that forgot its claim, is told the race without its rewards.
    if (standing.claimed) return ExitReply(call, event, standing, request.repeat && ClaimedHere(call, standing));

    const Rules rules(*event.config);
    const auto [state, rank] = Decide(call, event, standing);
    if (state == RaceState::ACTIVE) throw Refusal::Invalid("The race is still running");
    const bool won = rank >= 1 && rank <= RewardedRanks && standing.finished != Milliseconds(0);
    if (won) {
      standing.paidRank = rank;
      standing.stage = std::min(standing.stage + 1, static_cast<int>(rules.finishScores.size()));
      standing.adRetriesUsed = 0;
    } else if (request.retry_cost_type == CostType::AD) {
      if (standing.adRetriesUsed >= rules.adRetries) throw Refusal::Invalid("No ad retry is left for this stage");
      ++standing.adRetriesUsed;
      standing.retry = CostType::AD;
    } else if (request.retry_cost_type == CostType::ITEM) {
      standing.retry = CostType::ITEM;
    } else {
      // A stage lost without a retry starts the event over.
      standing.stage = 1;
      standing.adRetriesUsed = 0;
    }
    standing.claimed = true;
    standing.claimedBy = call.session.device;
    Store(call, event, standing);
    EventCalendar::MarkClaimed(call, event);
    call.SetTally(LastClaimedTally, event.id);
    return ExitReply(call, event, standing, true);
  }

 private:
  static constexpr const char* LastClaimedTally = "car race last claimed";

  // The round of the player's last claim, while this device claimed it.
  std::optional<std::pair<ScheduledEvent, Standing>> LastClaimed(const Call& call) const {
    const std::optional<std::int64_t> round =
        EventCalendar::RoundOfId(EventKind::CarRace, call.Tally(LastClaimedTally));
    const std::optional<ScheduledEvent> event =
        round ? _calendar.Begun(call, EventKind::CarRace, *round) : std::nullopt;
    if (!event) return std::nullopt;
    Standing standing = Load(call, *event);
    if (standing.raceId == 0 || !ClaimedHere(call, standing)) return std::nullopt;
    return std::pair{*event, std::move(standing)};
  }

  static bool ClaimedHere(const Call& call, const Standing& standing) {
    return standing.claimed && standing.claimedBy == call.session.device;
  }

  static std::string RacesTally(const ScheduledEvent& event) { return fmt::format("car races of {}", event.id); }

  ScheduledEvent RunningEvent(const Call& call) const {
    const std::optional<ScheduledEvent> event = _calendar.Current(call, EventKind::CarRace);
    if (!event || !event->eligible || event->ended) throw Refusal::Invalid("There is no car race to join");
    return *event;
  }

  ScheduledEvent FoundEvent(const Call& call, std::int64_t id) const {
    const std::optional<ScheduledEvent> event = _calendar.Find(call, id);
    if (!event || event->kind != EventKind::CarRace) throw Refusal::Invalid("There is no such car race");
    return *event;
  }

  static Standing Load(const Call& call, const ScheduledEvent& event) {
    const std::optional<Row> row = call.database.First("SELECT standing FROM car_races WHERE player = ? AND event = ?",
                                                       {call.session.playerId, event.id});
    return row ? Json::parse(row->Text(0)).get<Standing>() : Standing();
  }

  static void Store(const Call& call, const ScheduledEvent& event, const Standing& standing) {
    call.database.Run("INSERT OR REPLACE INTO car_races VALUES (?, ?, ?)",
                      {call.session.playerId, event.id, Json(standing).dump()});
  }

  std::vector<Entry> Entries(const Call& call, const ScheduledEvent& event, const Standing& standing) const {
    const Rules rules(*event.config);
    const int finish = rules.FinishScore(standing.raceStage);
    std::vector<Entry> entries{
        {.userId = call.session.playerId,
         .score = standing.score,
         .finished = standing.finished == Milliseconds(0) ? Milliseconds::max() : standing.finished}};
    const std::uint64_t key = Roster::Key("car race", {standing.raceId, call.session.playerId});
    // Bots stop at the end of the event, as the player does.
    const Milliseconds until = std::min(call.now, event.end);
    for (const Bot* bot : _roster->DrawApart(key, BotCount)) {
      Entry entry{.userId = bot->userId, .bot = bot};
      const auto scoreAt = [&](Milliseconds at) {
        const int bonus = standing.botBonus > 0 && at >= standing.botBonusSince ? standing.botBonus : 0;
        return static_cast<int>(
            std::min<std::int64_t>(_roster->Score(*bot, key, standing.joined, at, rules.growth) + bonus, finish));
      };
      entry.score = scoreAt(until);
      if (entry.score >= finish) {
        // The first minute at which the bot stood at the finish.
        Milliseconds low = standing.joined;
        Milliseconds high = until;
        while (high - low > FinishResolution) {
          const Milliseconds middle = low + (high - low) / 2;
          (scoreAt(middle) >= finish ? high : low) = middle;
        }
        entry.finished = high;
      }
      entries.push_back(entry);
    }
    // Over the line first, then by score; the player before a bot of the same.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.finished != b.finished ? a.finished < b.finished : a.score > b.score;
    });
    return entries;
  }

  // The race's state and the player's rank.
  std::pair<RaceState, int> Decide(const Call& call, const ScheduledEvent& event, const Standing& standing) const {
    const std::vector<Entry> entries = Entries(call, event, standing);
    const auto mine = std::ranges::find(entries, call.session.playerId, &Entry::userId);
    const int rank = static_cast<int>(mine - entries.begin()) + 1;
    const auto finishedBefore =
        std::count_if(entries.begin(), mine, [&](const Entry& entry) { return entry.finished != Milliseconds::max(); });
    if (standing.finished != Milliseconds(0) || finishedBefore >= RewardedRanks) return {RaceState::FINISH, rank};
    if (call.now >= event.end) return {RaceState::FINISH_EVENT_END, rank};
    return {RaceState::ACTIVE, rank};
  }

  CarRaceT RaceOf(const Call& call, const ScheduledEvent& event, const Standing& standing) const {
    const Rules rules(*event.config);
    const auto [state, myRank] = Decide(call, event, standing);
    CarRaceT race;
    race.race_id = standing.raceId;
    race.finish_score = static_cast<std::int16_t>(rules.FinishScore(standing.raceStage));
    race.state = state;
    const bool won = state != RaceState::ACTIVE && standing.finished != Milliseconds(0) && myRank <= RewardedRanks;
    race.racer_state = state == RaceState::ACTIVE ? RacerState::RACING : won ? RacerState::WIN : RacerState::LOSE;
    race.claimed = standing.claimed;
    // The retry's coins are owed by the device that claimed it, whatever another one remembers of sending a claim.
    race.claimed_retry = ClaimedHere(call, standing) ? standing.retry : CostType::NONE;
    int rank = 0;
    for (const Entry& entry : Entries(call, event, standing)) {
      auto racer = std::make_unique<RacerT>();
      racer->rank = static_cast<std::int8_t>(++rank);
      racer->score = static_cast<std::int16_t>(entry.score);
      // The player's own racer wears the player's name and avatar, as the bots wear theirs.
      racer->profile = Boxed(entry.bot ? Roster::Profile(*entry.bot) : Roster::RowProfile(nullptr, LoadPlayer(call)));
      race.racers.push_back(std::move(racer));
    }
    for (const Goods& goods : rules.rankRewards) {
      auto items = std::make_unique<ItemsT>();
      items->collection = BoxedAll(goods);
      race.rank_rewards.push_back(std::move(items));
    }
    return race;
  }

  UserCarRaceEventStateT StateOf(const Call& call, const ScheduledEvent& event, const Standing& standing) const {
    const Rules rules(*event.config);
    UserCarRaceEventStateT state;
    state.stage = static_cast<std::int8_t>(standing.stage);
    state.finish_score = rules.FinishScore(standing.stage);
    state.ad_retry_count_for_stage = std::max(rules.adRetries - standing.adRetriesUsed, 0);
    state.state = event.ended || call.now >= event.end ? RaceEventState::FINISH : RaceEventState::ACTIVE;
    state.retry_cost = Boxed(ReadCost(rules.retryCost));
    const int stage = std::max(standing.stage, 1);
    if (stage <= static_cast<int>(rules.stageWinnerRewards.size())) {
      state.stage_winner_rewards = BoxedAll(rules.stageWinnerRewards[stage - 1]);
    }
    // A claimed race stays in the state until the next join: a game that died before its claim's answer arrived
    // claims it again, asking for the answer, and one that was paid, or did not claim it, knows it is done.
    if (standing.raceId != 0) state.race = Boxed(RaceOf(call, event, standing));
    return state;
  }

  CarRaceClaimExitResponseT ExitReply(const Call& call, const ScheduledEvent& event, const Standing& standing,
                                      bool paying) const {
    const Rules rules(*event.config);
    CarRaceClaimExitResponseT reply;
    if (paying && standing.paidRank >= 1 && standing.paidRank <= static_cast<int>(rules.rankRewards.size())) {
      reply.reward = BoxedAll(rules.rankRewards[standing.paidRank - 1]);
    }
    reply.user_state = Boxed(StateOf(call, event, standing));
    return reply;
  }

  EventCalendar& _calendar;
  std::shared_ptr<const Roster> _roster;
  std::int64_t _practiceLevels;
};

}  // namespace

void AddCarRace(const Setup& setup) {
  const auto race = std::make_shared<const CarRace>(setup);
  setup.calendar.Define(EventKind::CarRace, UserStateHandlers(race));
  setup.router.On<CarRaceStartRequestT>("/car-race-join", [race](Call& call, const auto&) { return race->Join(call); });
  setup.router.On<CarRaceSyncRequestT>("/car-race/sync",
                                       [race](Call& call, const auto& request) { return race->Sync(call, request); });
  setup.router.On<CarRaceClaimExitRequestT>(
      "/car-race-exit", [race](Call& call, const auto& request) { return race->Exit(call, request); });
#if PEBBLEMOOR_DEVELOPER
  if (setup.options.developerCalls) {
    setup.router.On<CarRaceCheatRequestT>("/car-race/cheat",
                                          [race](Call& call, const auto& request) { race->MoveBotsOn(call, request); });
  }
#endif
}

}  // namespace Kelvo::Server
