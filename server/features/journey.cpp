// The journey, a season pass: won levels bring points, points complete the steps of a road, and each completed step
// pays a free reward and, to a player who bought a pass, a gold one. The game counts the points and records its claims;
// the server keeps them, works out what is left to claim, sets the pass when it is paid and closes the season once it
// has ended and nothing is left.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/features/card_packs.h"
#include "server/features/features.h"
#include "server/features/live_events.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// Free rewards are numbered from 1 and gold ones from here, so that the two tracks can be told apart by their ids.
constexpr int FirstGoldRewardId = 100;
constexpr int GoldChestId = -1;
// More points after the last step than any season has won levels.
constexpr int MaxChestPoints = 1'000'000;
constexpr std::size_t MaxClaimedIds = 256;

// A season's look follows the date on which it begins.
std::string SeasonNameAt(Milliseconds time) {
  const auto day = std::chrono::floor<std::chrono::days>(std::chrono::sys_time<Milliseconds>(time));
  const unsigned month = static_cast<unsigned>(std::chrono::year_month_day(day).month());
  if (month >= 3 && month <= 5) return "Spring";
  if (month >= 6 && month <= 8) return "Summer";
  if (month >= 9 && month <= 11) return "Fall";
  return "Winter";
}

struct Step {
  int points = 0;
  Goods free;
  Goods gold;
  // The chest skin in which a reward comes, if it comes in one.
  std::string freeChest;
  std::string goldChest;
};

// The road of every season, from the calendar's row.
struct Road {
  explicit Road(const Json& config) {
    for (const Json& step : config.at("steps")) {
      steps.push_back({.points = ReadPositive(step, "points"),
                       .free = ReadGoods(step.value("free", Json::object())),
                       .gold = ReadGoods(step.value("gold", Json::object())),
                       .freeChest = step.value("free_chest", std::string()),
                       .goldChest = step.value("gold_chest", std::string())});
    }
    if (steps.size() < 2 || steps.size() >= FirstGoldRewardId) {
      throw std::invalid_argument("a road has at least two steps, and fewer than a hundred");
    }
    skus = config.at("skus").get<std::vector<std::string>>();
    if (skus.size() != 2) throw std::invalid_argument("\"skus\" names the ultimate pass, then the gold pass");
    stepsToSkip = config.value("ultimate_steps_to_skip", 0);
    extraLives = config.value("extra_lives", 0);
    const Json& chest = config.at("gold_chest");
    chestPoints = ReadPositive(chest, "points");
    chestSkin = chest.value("chest", std::string());
    chestGoods = ReadGoods(chest.at("goods"));
  }

  int Count() const { return static_cast<int>(steps.size()); }
  static int FreeId(int step) { return step + 1; }
  static int GoldId(int step) { return FirstGoldRewardId + step; }

  std::optional<JourneyRoadTicketType> TicketOf(std::string_view productId) const {
    if (productId == skus[0]) return JourneyRoadTicketType::ULTIMATE;
    if (productId == skus[1]) return JourneyRoadTicketType::GOLD;
    return std::nullopt;
  }

  std::vector<Step> steps;
  std::vector<std::string> skus;
  int stepsToSkip = 0;
  int extraLives = 0;
  int chestPoints = 0;
  std::string chestSkin;
  Goods chestGoods;
};

// The player's season, as stored.
struct Progress {
  int step = 1;
  int points = 0;
  std::vector<int> claimed;
  JourneyRoadTicketType ticket = JourneyRoadTicketType::NONE;
  bool finished = false;

  bool HasClaimed(int id) const { return std::ranges::find(claimed, id) != claimed.end(); }
};

std::string JoinIds(const std::vector<int>& ids) {
  std::string text;
  for (const int id : ids) text += fmt::format("{}{}", text.empty() ? "" : ",", id);
  return text;
}

// The server wrote the text itself.
std::vector<int> SplitIds(const std::string& text) {
  std::vector<int> ids;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = std::min(text.find(',', begin), text.size());
    ids.push_back(std::stoi(text.substr(begin, end - begin)));
    begin = end + 1;
  }
  return ids;
}

class Journey {
 public:
  Journey(const Setup& setup, Road road, const Json& cardsTable)
      : _calendar(setup.calendar), _road(std::move(road)), _packs(cardsTable) {
    setup.database.Run(
        "CREATE TABLE IF NOT EXISTS journeys (player INTEGER, event INTEGER, step INTEGER, points INTEGER, claimed "
        "TEXT, ticket INTEGER, finished INTEGER, PRIMARY KEY (player, event))");
  }

  // The road's card packs are paid by the game, so they come with their cards, drawn for the player alike on every
  // listing of the season.
  EventConfigUnion Config(const Call& call, const ScheduledEvent& event) const {
    JourneyEventConfigT config;
    config.event_id = event.id;
    config.season_name = SeasonNameAt(event.start);
    config.skus = _road.skus;
    config.ultimate_pass_number_of_steps_to_skip = _road.stepsToSkip;
    for (int index = 0; index < _road.Count(); ++index) {
      const Step& step = _road.steps[index];
      auto road = std::make_unique<JourneyRoadStepT>();
      road->step_index = index;
      road->points = step.points;
      road->step_reward_free =
          Reward(Road::FreeId(index), Drawn(call, event, Road::FreeId(index), step.free), step.freeChest);
      road->step_reward_gold =
          Reward(Road::GoldId(index), Drawn(call, event, Road::GoldId(index), step.gold), step.goldChest);
      config.steps.push_back(std::move(road));
    }
    config.gold_chest_reward = Reward(GoldChestId, _road.chestGoods);
    config.gold_chest_reward->chest_skin = _road.chestSkin;
    config.gold_chest_reward->chest = std::make_unique<RemoteChestT>();
    config.gold_chest_reward->chest->skin = _road.chestSkin;
    config.gold_chest_reward->chest->rewards = BoxedAll(_road.chestGoods);
    config.gold_chest_reward_points_needed = _road.chestPoints;
    if (_road.extraLives > 0) {
      config.gold_path_bonus_type = JourneyGoldPassBonusType::LIFE_CAPACITY;
      config.gold_path_bonus_data.Set(JourneyBonusExtraLifeCapacityT{.extra_capacity = _road.extraLives});
    } else {
      config.gold_path_bonus_data.Set(JourneyBonusNoneT());
    }
    EventConfigUnion result;
    result.Set(std::move(config));
    return result;
  }

  UserEventStateDataUnion UserState(const Call& call, const ScheduledEvent& event) const {
    UserEventStateDataUnion state;
    state.Set(StateOf(event, Load(call, event)));
    return state;
  }

  // Progress never goes back, and a claim stays made: a reply overtaken by a later sync changes nothing here.
  JourneyUserStateResponseT Sync(const Call& call, const JourneySyncRequestT& request) const {
    const std::optional<ScheduledEvent> event = _calendar.Find(call, request.event_id);
    // Below the season's level the season is only announced: the player's state is told as it stands, and nothing
    // that the call sends counts yet.
    if (event && event->kind == EventKind::Journey && !event->eligible) return ReplyOf(*event, Load(call, *event));
    if (!event || event->kind != EventKind::Journey) {
      // A closed season leaves the calendar; a repeated close, its reply lost, is answered as the first was.
      const ScheduledEvent closed{.id = request.event_id, .kind = EventKind::Journey};
      if (const Progress stored = Load(call, closed); stored.finished) return ReplyOf(closed, stored);
      throw Refusal::Invalid("There is no such journey");
    }
    Progress progress = Load(call, *event);
    if (!progress.finished) {
      Advance(progress, request);
      for (const int id : request.claimed_reward_ids) {
        if (!IsWon(progress, id)) throw Refusal::Invalid(fmt::format("The reward {} has not been won", id));
        if (!progress.HasClaimed(id)) progress.claimed.push_back(id);
      }
      const bool isOver = event->ended || event->SecondsLeft(call.now) == 0;
      if (request.finalized && isOver && Claimable(progress).empty() && !ChestIsWaiting(progress)) {
        progress.finished = true;
        EventCalendar::MarkClaimed(call, *event);
      }
      Store(call, *event, progress);
      EventCalendar::MarkJoined(call, *event);
    }
    return ReplyOf(*event, progress);
  }

  // A paid pass: the ultimate pass moves the player on once, when it is bought. The receipt names the season it was
  // bought for, whose gold track it opens even when the receipt comes after the season's end, as long as its rewards
  // are still to be claimed there; one that names none is for the running season.
  void OnPurchase(const Call& call, const std::string& productId, std::int64_t seasonId) const {
    const std::optional<JourneyRoadTicketType> ticket = _road.TicketOf(productId);
    if (!ticket) return;
    const std::optional<ScheduledEvent> event = SeasonOf(call, seasonId);
    if (!event || !event->eligible) return;
    Progress progress = Load(call, *event);
    if (progress.finished || progress.ticket == JourneyRoadTicketType::ULTIMATE) return;
    if (*ticket == JourneyRoadTicketType::ULTIMATE && progress.step < _road.Count()) {
      progress.step = std::min(_road.Count(), progress.step + _road.stepsToSkip);
      progress.points = 0;
    }
    progress.ticket = std::max(progress.ticket, *ticket);
    Store(call, *event, progress);
    EventCalendar::MarkJoined(call, *event);
  }

 private:
  // The season a pass is for: the one the receipt names while it is listed for the player, running or ended and
  // waiting for its claims, or the running one behind such an ended one. Without a name, the running season.
  std::optional<ScheduledEvent> SeasonOf(const Call& call, std::int64_t seasonId) const {
    if (seasonId == 0) {
      std::optional<ScheduledEvent> current = _calendar.Current(call, EventKind::Journey);
      if (current && current->ended) return std::nullopt;
      return current;
    }
    std::optional<ScheduledEvent> event = _calendar.Find(call, seasonId);
    if (event && event->kind == EventKind::Journey) return event;
    std::optional<ScheduledEvent> running = _calendar.Running(call, EventKind::Journey);
    if (running && running->id == seasonId) return running;
    return std::nullopt;
  }

  Goods Drawn(const Call& call, const ScheduledEvent& event, int rewardId, Goods goods) const {
    _packs.DrawPacksAlike(call, fmt::format("{} {}", event.id, rewardId), goods);
    return goods;
  }

  static std::unique_ptr<JourneyRoadStepRewardT> Reward(int id, const Goods& goods, std::string chestSkin = {}) {
    auto reward = std::make_unique<JourneyRoadStepRewardT>();
    reward->reward_id = id;
    reward->rewards = BoxedAll(goods);
    reward->chest_skin = std::move(chestSkin);
    return reward;
  }

  void Advance(Progress& progress, const JourneySyncRequestT& request) const {
    const int count = _road.Count();
    if (request.step < 1 || request.step > count || request.points < 0) {
      throw Refusal::Invalid("The journey's step or points are out of range");
    }
    const int limit = request.step < count ? _road.steps[request.step].points - 1 : MaxChestPoints;
    if (request.points > limit) throw Refusal::Invalid("The points are more than the step holds");
    if (request.claimed_reward_ids.size() > MaxClaimedIds) throw Refusal::Invalid("Too many claimed rewards");
    if (std::pair(request.step, request.points) > std::pair(progress.step, progress.points)) {
      progress.step = request.step;
      progress.points = request.points;
    }
  }

  JourneyUserStateResponseT ReplyOf(const ScheduledEvent& event, const Progress& progress) const {
    JourneyUserStateResponseT reply;
    reply.user_state = Boxed(StateOf(event, progress));
    return reply;
  }

  bool HasPass(const Progress& progress) const { return progress.ticket != JourneyRoadTicketType::NONE; }

  // Only what the road has paid out so far may be claimed.
  bool IsWon(const Progress& progress, int id) const {
    if (id == GoldChestId) return ChestCoins(progress) > 0;
    for (int step = 0; step < progress.step && step < _road.Count(); ++step) {
      if (id == Road::FreeId(step) && !_road.steps[step].free.empty()) return true;
      if (id == Road::GoldId(step) && !_road.steps[step].gold.empty() && HasPass(progress)) return true;
    }
    return false;
  }

  std::vector<int> Claimable(const Progress& progress) const {
    std::vector<int> ids;
    for (int step = 0; step < progress.step && step < _road.Count(); ++step) {
      const Step& road = _road.steps[step];
      if (!road.free.empty() && !progress.HasClaimed(Road::FreeId(step))) ids.push_back(Road::FreeId(step));
      if (HasPass(progress) && !road.gold.empty() && !progress.HasClaimed(Road::GoldId(step))) {
        ids.push_back(Road::GoldId(step));
      }
    }
    return ids;
  }

  std::int64_t ChestCoins(const Progress& progress) const {
    if (!HasPass(progress) || progress.step < _road.Count()) return 0;
    return progress.points / _road.chestPoints;
  }

  bool ChestIsWaiting(const Progress& progress) const {
    return ChestCoins(progress) > 0 && !progress.HasClaimed(GoldChestId);
  }

  JourneyUserEventStateT StateOf(const ScheduledEvent& event, const Progress& progress) const {
    JourneyUserEventStateT state;
    state.event_id = event.id;
    state.current_step = progress.step;
    state.current_points = progress.points;
    state.claimed_reward_ids = progress.claimed;
    state.claimable_reward_ids = Claimable(progress);
    state.ticket = progress.ticket;
    state.finished = progress.finished;
    return state;
  }

  static Progress Load(const Call& call, const ScheduledEvent& event) {
    const std::optional<Row> row = call.database.First(
        "SELECT step, points, claimed, ticket, finished FROM journeys WHERE player = ? AND event = ?",
        {call.session.playerId, event.id});
    if (!row) return {};
    return {.step = static_cast<int>(row->Integer(0)),
            .points = static_cast<int>(row->Integer(1)),
            .claimed = SplitIds(row->Text(2)),
            .ticket = static_cast<JourneyRoadTicketType>(row->Integer(3)),
            .finished = row->Integer(4) != 0};
  }

  static void Store(const Call& call, const ScheduledEvent& event, const Progress& progress) {
    call.database.Run(
        "INSERT OR REPLACE INTO journeys VALUES (?, ?, ?, ?, ?, ?, ?)",
        {call.session.playerId, event.id, std::int64_t{progress.step}, std::int64_t{progress.points},
         JoinIds(progress.claimed), static_cast<std::int64_t>(progress.ticket), std::int64_t{progress.finished}});
  }

  EventCalendar& _calendar;
  Road _road;
  CardPackDrawer _packs;
};

}  // namespace

void AddJourney(const Setup& setup) {
  std::optional<Road> road;
  setup.ReadTable("events", [&](const Json& table) {
    if (const auto row = table.find("JOURNEY"); row != table.end()) road.emplace(row->at("config"));
  });
  if (!road) return;
  std::shared_ptr<const Journey> journey;
  setup.ReadTable(
      "cards", [&](const Json& table) { journey = std::make_shared<const Journey>(setup, std::move(*road), table); });
  setup.calendar.Define(
      EventKind::Journey,
      {.config = [journey](const Call& call, const ScheduledEvent& event) { return journey->Config(call, event); },
       .userState = [journey](const Call& call,
                              const ScheduledEvent& event) { return journey->UserState(call, event); }});
  setup.router.On<JourneySyncRequestT>(
      "/journey/user/sync", [journey](Call& call, const auto& request) { return journey->Sync(call, request); });
  setup.purchases.all.push_back([journey](const Call& call, const std::string& productId, std::int64_t offerId) {
    journey->OnPurchase(call, productId, offerId);
  });
}

}  // namespace Kelvo::Server
