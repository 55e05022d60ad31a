/*
 * Turns the rows of the table "events" into schedules and works out from the clock which round of
 * a kind a player sees. Rounds are not stored: RoundOf computes one from its number, and only what
 * a player joined or claimed is kept, in tallies keyed by the event id. Current is the common
 * path: List asks it for each listed kind, and UserStates reaches it through Find before trying
 * FindEnded. Handlers given to Define replace the plain payload or state when a request comes, but
 * Read checks configurations without them. A kind without a schedule is treated as absent.
 */
#include "server/features/live_events.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// The order must be that of EventKind: NameOf indexes this list by the kind's number, and Read
// takes a name's position as the kind. Swapping two names would file a row under the wrong kind.
constexpr std::array<std::string_view, EventKindCount> KindNames{
    "LEAGUE",         "CAR_RACE",        "PROGRESS_BAR",  "INSTANT_DUEL",   "KNIGHTS_CHALLENGE",
    "JOURNEY",        "LADY_BUG_LEAGUE", "LUCKY_SPIN",    "VIDEO_METER",    "WEEKLY_LEADERBOARD",
    "SPECIAL_OFFERS", "AVATAR_OFFER",    "ENDLESS_OFFER", "REMOVE_AD_OFFER"};

// An id is the kind's number times this, plus the round.
constexpr std::int64_t RoundsPerKind = 1'000'000'000;
// More ids than there are kinds are a confused or a hostile client.
constexpr std::size_t MaxAskedIds = 64;

// C++ division cuts toward zero, which would put a moment just before the offset into round 0.
// This rounds down instead: -1 / 10 gives quotient 0 with a remainder, so the result is -1, while
// -10 / 10 stays -1.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Fractions of an hour are allowed, so 0.5 becomes 1,800,000 milliseconds. The fallback is used
// only when the key is absent, and it passes the same check.
Milliseconds ReadHours(const Json& table, const char* key, double fallback) {
  const double hours = table.value(key, fallback);
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(hours >= 0)) throw std::invalid_argument(fmt::format("\"{}\" must not be negative", key));
  return std::chrono::duration_cast<Milliseconds>(std::chrono::duration<double, std::ratio<3600>>(hours));
}

ItemT ReadOneGood(const Json& goods) {
  Goods items = ReadGoods(goods);
  if (items.size() != 1) throw std::invalid_argument("a single good is wanted");
  return std::move(items.front());
}

// The skin may be left out of a step, but a step without "goods" throws.
std::unique_ptr<RemoteChestT> ReadChest(const Json& step) {
  auto chest = std::make_unique<RemoteChestT>();
  chest->skin = step.value("chest", std::string());
  chest->rewards = BoxedAll(ReadGoods(step.at("goods")));
  return chest;
}

// The in-level rules of both ladybug events.
template <class Rules>
void ReadLadyBugRules(const Json& config, Rules& rules) {
  // None of the three has a default, so a missing one throws. The template lets the league's and
  // the progress bar's separate message types share this code through their equal field names.
  rules.bug_limit_per_level = config.at("bug_limit_per_level");
  rules.required_blast_count = config.at("required_blast_count");
  rules.required_wait_duration = config.at("required_wait_duration");
}

float ReadWeight(const Json& weight) {
  const float value = weight;
  // Zero passes, as a slot may be closed in one tray and open in the other. NaN and infinity are
  // refused, since either would spoil the sums that ReadSlotChances checks.
  if (!(value >= 0) || !std::isfinite(value)) throw std::invalid_argument("a slot's weight must not be negative");
  return value;
}

// The landing weights of the tray's slots, for a tray of seven slots and for one of eight. The game picks a slot by
// weight, so each tray needs a slot it may pick.
template <class Chance>
std::vector<std::unique_ptr<Chance>> ReadSlotChances(const Json& config) {
  std::vector<std::unique_ptr<Chance>> chances;
  float seven = 0;
  float eight = 0;
  int slot = 0;
  for (const Json& weights : config.at("slot_chances")) {
    if (weights.size() != 2) throw std::invalid_argument("a slot has two weights, for seven and for eight slots");
    // A slot's index is its place in the list, from 0, so reordering the table's rows moves the
    // weights. For [[1, 2], [0, 3]] slot 0 gets 1 and 2, slot 1 gets 0 and 3, and the sums are 1
    // and 5.
    auto chance = Boxed(Chance{.slot_index = slot++,
                               .chance_for_seven_slots = ReadWeight(weights.at(0)),
                               .chance_for_eight_slots = ReadWeight(weights.at(1))});
    // The sums are taken before the move below, which leaves the pointer null.
    seven += chance->chance_for_seven_slots;
    eight += chance->chance_for_eight_slots;
    chances.push_back(std::move(chance));
  }
  // An empty list ends here as well, with both sums still 0.
  if (!(seven > 0) || !(eight > 0)) throw std::invalid_argument("every tray needs a slot of some weight");
  return chances;
}

}  // namespace

// Needs a non-null event.config, and throws when a required key is missing or has the wrong type.
// Read relies on that to test a configuration. A kind without a case gets an empty union, not an
// error.
EventConfigUnion PlainEventConfig(const ScheduledEvent& event) {
  const Json& config = *event.config;
  EventConfigUnion result;
  switch (event.kind) {
    // The payload is the default one, and nothing in the row's "config" changes it.
    case EventKind::League: {
      LeagueEventConfigT league;
      league.league_config.Set(DefaultLeagueConfigT());
      result.Set(std::move(league));
      break;
    }
    case EventKind::LadyBugLeague: {
      LadyBugLeagueConfigT ladyBug;
      ladyBug.lady_bug = std::make_unique<LadyBugConfigT>();
      ladyBug.lady_bug->slot_chances = ReadSlotChances<LadyBugSlotChanceT>(config);
      ReadLadyBugRules(config, *ladyBug.lady_bug);
      ladyBug.min_bug_catch_to_join = config.value("min_bugs_to_join", 1);
      LeagueEventConfigT league;
      // This kind travels as a league payload too; the inner union tells it from a plain league.
      league.league_config.Set(std::move(ladyBug));
      result.Set(std::move(league));
      break;
    }
    case EventKind::ProgressBar: {
      ProgressBarEventConfigT bar;
      bar.type = ProgressBarType::LADY_BUG;
      // The level comes from the row's "from_level", not from "config", so it agrees with the
      // level that decides eligibility.
      bar.min_available_level = event.fromLevel;
      bar.slot_chances = ReadSlotChances<ProgressBarSlotChanceT>(config);
      ReadLadyBugRules(config, bar);
      for (const Json& step : config.at("checkpoints")) {
        auto checkpoint = std::make_unique<ProgressBarEventCheckpointT>();
        checkpoint->points_required = ReadPositive(step, "points");
        checkpoint->rewards = ReadChest(step);
        bar.checkpoints.push_back(std::move(checkpoint));
      }
      result.Set(std::move(bar));
      break;
    }
    case EventKind::CarRace:
      result.Set(CarRaceEventConfigT{.max_stage = config.value<std::int8_t>("max_stage", 1),
                                     .objective_type = RaceObjectiveType::COMPLETE_LEVELS});
      break;
    case EventKind::InstantDuel: {
      InstantDuelEventConfigT duel;
      duel.play_cost = Boxed(ReadCost(config.at("play_cost")));
      duel.exit_cost = Boxed(ReadCost(config.at("exit_cost")));
      duel.reward = Boxed(ReadOneGood(config.at("reward")));
      duel.star_win_count = config.at("star_win_count");
      duel.max_star_count = config.at("max_star_count");
      result.Set(std::move(duel));
      break;
    }
    case EventKind::KnightsChallenge: {
      KnightsChallengeEventConfigT knights;
      knights.consecutive_bust_count = config.at("consecutive_bust_count");
      knights.points = config.at("points").get<std::vector<int>>();
      knights.cost = Boxed(ReadCost(config.at("cost")));
      knights.win_reward = BoxedAll(ReadGoods(config.at("win_reward")));
      knights.tie_reward = Boxed(ReadOneGood(config.at("tie_reward")));
      result.Set(std::move(knights));
      break;
    }
    default:
      break;
  }
  return result;
}

namespace {

// Who has not yet played an event has an empty state in it, which carries its id where the record has one.
UserEventStateDataUnion PlainUserState(const ScheduledEvent& event) {
  UserEventStateDataUnion state;
  switch (event.kind) {
    case EventKind::League:
    case EventKind::LadyBugLeague: {
      UserLeagueEventStateT league;
      league.league_event_id = event.id;
      state.Set(std::move(league));
      break;
    }
    case EventKind::CarRace: {
      UserCarRaceEventStateT race;
      // An ended round arrives here either from Current, while it waits for its claim, or from
      // FindEnded.
      race.state = event.ended ? RaceEventState::FINISH : RaceEventState::ACTIVE;
      state.Set(std::move(race));
      break;
    }
    case EventKind::ProgressBar:
      state.Set(UserProgressBarEventStateT());
      break;
    case EventKind::InstantDuel:
      state.Set(InstantDuelUserEventStateT());
      break;
    case EventKind::KnightsChallenge:
      state.Set(KnightsChallengeUserEventStateT());
      break;
    // The union stays NONE, and UserStates then leaves the event out of its answer.
    default:
      break;
  }
  return state;
}

// These texts are the keys under which the tallies are read and written. Changing the wording
// would leave what was recorded under the old keys unread.
std::string JoinedTally(std::int64_t id) { return fmt::format("event {} joined", id); }
std::string ClaimedTally(std::int64_t id) { return fmt::format("event {} claimed", id); }
// The oldest round of a kind that the player joined and may not have claimed yet.
std::string LastJoinedTally(EventKind kind) {
  return fmt::format("events of kind {} last joined", static_cast<int>(kind));
}

// Whether a round, by id, from `from` to `to` was joined and has not been claimed.
bool AnyUnclaimed(const Call& call, std::int64_t from, std::int64_t to) {
  // Both ends are included, and a range with `from` above `to` is empty and gives false. Ids of
  // one kind's rounds are consecutive, so stepping the id steps the round.
  for (std::int64_t id = from; id <= to; ++id) {
    if (call.Tally(JoinedTally(id)) != 0 && call.Tally(ClaimedTally(id)) == 0) return true;
  }
  return false;
}

}  // namespace

std::string_view NameOf(EventKind kind) { return KindNames.at(static_cast<std::size_t>(kind)); }

// Besides naming the type, this decides which kinds Read checks, List shows and UserStates
// answers. A new listed kind therefore needs a case here.
std::optional<EventType> ListedTypeOf(EventKind kind) {
  switch (kind) {
    case EventKind::League:
      return EventType::LEAGUE;
    case EventKind::CarRace:
      return EventType::CAR_RACE;
    case EventKind::ProgressBar:
      return EventType::PROGRESS_BAR;
    case EventKind::InstantDuel:
      return EventType::INSTANT_DUEL;
    case EventKind::KnightsChallenge:
      return EventType::KNIGHTS_CHALLENGE;
    case EventKind::Journey:
      return EventType::JOURNEY;
    case EventKind::LadyBugLeague:
      return EventType::LADY_BUG_LEAGUE;
    default:
      return std::nullopt;
  }
}

// Rounds up, so that 1500 ms count as 2 seconds and a round in its last millisecond does not yet
// show 0. After the end the result stays 0.
std::int64_t ScheduledEvent::SecondsLeft(Milliseconds now) const {
  return std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::seconds>(end - now).count());
}

// Not held at 0: a round that began 1500 ms ago gives -1, as rounding up goes toward zero here.
std::int64_t ScheduledEvent::SecondsToStart(Milliseconds now) const {
  return std::chrono::ceil<std::chrono::seconds>(start - now).count();
}

void EventCalendar::Read(const Json& table) {
  for (const auto& entry : table.items()) {
    const auto* name = std::ranges::find(KindNames, entry.key());
    if (name == KindNames.end()) throw std::invalid_argument(fmt::format("unknown event kind \"{}\"", entry.key()));
    const Json& row = entry.value();
    Schedule schedule;
    schedule.fromLevel = row.at("from_level");
    // Without a preview level the event stays hidden until the unlock.
    schedule.previewLevel = row.value("preview_level", schedule.fromLevel);
    schedule.previewText = row.value("preview_text", 0);
    schedule.period = ReadHours(row, "round_hours", 0);
    // "round_hours" is required because of this lookup, despite the fallback above. Without
    // "run_hours" a round fills its whole period and there is no gap before the next.
    schedule.run = ReadHours(row, "run_hours", row.at("round_hours").get<double>());
    schedule.offset = ReadHours(row, "offset_hours", 0);
    schedule.keptUntilClaimed = row.value("kept_until_claimed", false);
    // Events carry a plain pointer to this object, so the schedule has to keep it alive for as
    // long as they are used.
    schedule.config = std::make_shared<const Json>(row.value("config", Json::object()));
    // The least period also keeps the round computation from dividing by zero. With 168 round
    // hours and 144 run hours, each round is followed by a gap of 24 hours.
    if (schedule.period < std::chrono::minutes(1) || schedule.run > schedule.period || schedule.run.count() == 0) {
      throw std::invalid_argument(
          fmt::format("{}: a round runs for a minute or more, and no longer than it lasts", entry.key()));
    }
    // Current tests the preview level first, so a higher one would hide the event from players who
    // have already unlocked it.
    if (schedule.previewLevel > schedule.fromLevel) {
      throw std::invalid_argument(fmt::format("{}: the preview comes before the unlock", entry.key()));
    }
    _schedules.at(name - KindNames.begin()) = std::move(schedule);
  }
  // A bad configuration fails at start rather than at the first player who reaches the event.
  for (int kind = 0; kind < EventKindCount; ++kind) {
    // A listed kind is checked in its plain form even if a feature supplies its own config
    // handler, so its row must satisfy PlainEventConfig either way.
    if (!_schedules[kind] || !ListedTypeOf(EventKind(kind))) continue;
    // Round 0 and level 0 are arbitrary: the payload depends only on the kind, its config and its
    // unlock level.
    const ScheduledEvent sample = RoundOf(EventKind(kind), *_schedules[kind], 0, 0);
    PlainEventConfig(sample);
  }
}

// Replaces everything defined for the kind before, the answersEnded flag included; two calls are
// not merged.
void EventCalendar::Define(EventKind kind, EventKindHandlers handlers) {
  _handlers.at(static_cast<std::size_t>(kind)) = std::move(handlers);
}

// Adding 1 to the kind keeps the ids of kind 0 apart from plain small numbers: round 5 of League
// is 1,000,000,005 and round 5 of CarRace 2,000,000,005. The `ended` flag stays false here, and
// callers that know the time set it.
ScheduledEvent EventCalendar::RoundOf(EventKind kind, const Schedule& schedule, std::int64_t round, int level) const {
  const Milliseconds start = schedule.offset + schedule.period * round;
  return {.id = (static_cast<std::int64_t>(kind) + 1) * RoundsPerKind + round,
          .kind = kind,
          .round = round,
          .start = start,
          .end = start + schedule.run,
          .eligible = level >= schedule.fromLevel,
          .config = schedule.config.get(),
          .fromLevel = schedule.fromLevel};
}

std::optional<ScheduledEvent> EventCalendar::Current(const Call& call, EventKind kind) const {
  const std::optional<Schedule>& schedule = _schedules.at(static_cast<std::size_t>(kind));
  if (!schedule) return std::nullopt;
  const int level = LoadPlayer(call).level;
  if (level < schedule->previewLevel) return std::nullopt;
  // Rounding down picks the latest round that has started, even when its run is over and the clock
  // stands in the gap after it.
  const std::int64_t round = FloorDivide((call.now - schedule->offset).count(), schedule->period.count());
  ScheduledEvent event = RoundOf(kind, *schedule, round, level);
  if (schedule->keptUntilClaimed) {
    // The result of a round waits for its claim, and the rounds after it wait for it, however many have passed.
    const std::int64_t lastEnded = call.now < event.end ? round - 1 : round;
    // The tally holds an event id, or 0 if nothing was joined. RoundOfId gives none for 0, so only
    // the last ended round is then looked at. If the recorded round is still running, the start
    // lies above lastEnded and the loop does nothing.
    const std::int64_t from = RoundOfId(kind, call.Tally(LastJoinedTally(kind))).value_or(lastEnded);
    for (std::int64_t candidate = std::max<std::int64_t>(from, 0); candidate <= lastEnded; ++candidate) {
      ScheduledEvent unclaimed = RoundOf(kind, *schedule, candidate, level);
      // The scan goes upward, so the oldest unclaimed round is shown first, and claiming it
      // uncovers the next.
      if (HasJoined(call, unclaimed) && !HasClaimed(call, unclaimed)) {
        unclaimed.ended = true;
        return unclaimed;
      }
    }
  }
  // Only the end needs testing, since the round chosen above has started. This is the gap between
  // two rounds.
  if (call.now >= event.end) return std::nullopt;
  return event;
}

std::optional<ScheduledEvent> EventCalendar::Find(const Call& call, std::int64_t id) const {
  // Undoes the id's formula: 2,000,000,005 / 1,000,000,000 - 1 is 1, CarRace. The range is tested
  // before the number is used as a kind.
  const std::int64_t kind = id / RoundsPerKind - 1;
  if (id <= 0 || kind < 0 || kind >= EventKindCount) return std::nullopt;
  std::optional<ScheduledEvent> event = Current(call, EventKind(kind));
  // Going through Current means that a running round is not found by its id while an older one
  // waits for its claim.
  if (!event || event->id != id) return std::nullopt;
  return event;
}

std::optional<ScheduledEvent> EventCalendar::FindEnded(const Call& call, std::int64_t id) const {
  const std::int64_t kind = id / RoundsPerKind - 1;
  // The bounds come first because the last test indexes the handlers with the kind.
  if (id <= 0 || kind < 0 || kind >= EventKindCount || !_handlers[kind].answersEnded) return std::nullopt;
  const std::optional<std::int64_t> round = RoundOfId(EventKind(kind), id);
  if (!round) return std::nullopt;
  std::optional<ScheduledEvent> event = Begun(call, EventKind(kind), *round);
  // Neither joining nor claiming is looked at, so the kind's state handler must cope with a round
  // the player took no part in.
  if (!event || !event->ended) return std::nullopt;
  return event;
}

std::optional<ScheduledEvent> EventCalendar::Begun(const Call& call, EventKind kind, std::int64_t round) const {
  const std::optional<Schedule>& schedule = _schedules.at(static_cast<std::size_t>(kind));
  if (!schedule) return std::nullopt;
  const int level = LoadPlayer(call).level;
  if (level < schedule->previewLevel) return std::nullopt;
  ScheduledEvent event = RoundOf(kind, *schedule, round, level);
  if (call.now < event.start) return std::nullopt;
  // The end itself no longer belongs to the round, the same border that Current uses.
  event.ended = call.now >= event.end;
  return event;
}

// Leaves the tallies aside: with round 6 unclaimed and round 7 under way, Current gives 6 and this
// gives 7.
std::optional<ScheduledEvent> EventCalendar::Running(const Call& call, EventKind kind) const {
  const std::optional<Schedule>& schedule = _schedules.at(static_cast<std::size_t>(kind));
  if (!schedule) return std::nullopt;
  const std::optional<ScheduledEvent> event =
      Begun(call, kind, FloorDivide((call.now - schedule->offset).count(), schedule->period.count()));
  if (!event || event->ended) return std::nullopt;
  return event;
}

std::optional<std::int64_t> EventCalendar::RoundOfId(EventKind kind, std::int64_t id) {
  const std::int64_t first = (static_cast<std::int64_t>(kind) + 1) * RoundsPerKind;
  // The upper bound is the first id of the next kind, so it is excluded.
  if (id < first || id >= first + RoundsPerKind) return std::nullopt;
  return id - first;
}

void EventCalendar::MarkJoined(const Call& call, const ScheduledEvent& event) {
  call.SetTally(JoinedTally(event.id), 1);
  // A kept round's result waits for its claim however long the player is away, and a round joined meanwhile, as
  // the stars of a later week are, does not hide it.
  const std::int64_t recorded = call.Tally(LastJoinedTally(event.kind));
  // The test for 0 must come first, or the scan would start at id 0 and walk through a billion
  // ids. Say 5 is recorded and unclaimed when 7 is joined: the record stays 5, and Current finds 7
  // after 5 is claimed. Once both are claimed, joining 8 moves the record to 8. The range stops
  // before this event, which is itself already marked as joined.
  if (recorded == 0 || !AnyUnclaimed(call, recorded, event.id - 1)) {
    call.SetTally(LastJoinedTally(event.kind), event.id);
  }
}

bool EventCalendar::HasJoined(const Call& call, const ScheduledEvent& event) {
  return call.Tally(JoinedTally(event.id)) != 0;
}

// The last joined record is left as it is, since Current skips claimed rounds on its way up from
// it.
void EventCalendar::MarkClaimed(const Call& call, const ScheduledEvent& event) {
  call.SetTally(ClaimedTally(event.id), 1);
}

// The joined mark stays, so for a kept kind Current can list the round again after its end.
void EventCalendar::MarkUnclaimed(const Call& call, const ScheduledEvent& event) {
  call.SetTally(ClaimedTally(event.id), 0);
}

bool EventCalendar::HasClaimed(const Call& call, const ScheduledEvent& event) {
  return call.Tally(ClaimedTally(event.id)) != 0;
}

ListEventResponseT EventCalendar::List(const Call& call) const {
  ListEventResponseT response;
  for (int index = 0; index < EventKindCount; ++index) {
    const auto kind = EventKind(index);
    const std::optional<EventType> type = ListedTypeOf(kind);
    if (!type) continue;
    const std::optional<ScheduledEvent> event = Current(call, kind);
    if (!event) continue;
    // Dereferencing is valid only after Current has returned an event, which it does only for a
    // kind with a schedule.
    const Schedule& schedule = *_schedules[index];
    const EventKindHandlers& handlers = _handlers[index];
    EventT record;
    record.event_id = event->id;
    record.event_type = *type;
    record.config = handlers.config ? handlers.config(call, *event) : PlainEventConfig(*event);
    record.event_duration_seconds = event->ended ? 0 : event->SecondsLeft(call.now);
    record.event_start_seconds = event->SecondsToStart(call.now);
    record.eligible_to_join = event->eligible;
    // Between the preview level and the unlock the record still carries its config, with the text
    // and the level to reach added.
    if (!event->eligible) {
      record.event_preview_config =
          Boxed(EventPreviewConfigT{.localization_id = schedule.previewText, .minimum_level = schedule.fromLevel});
    }
    response.events.push_back(Boxed(std::move(record)));
  }
  return response;
}

MultipleUserEventStateResponseT EventCalendar::UserStates(const Call& call,
                                                          const std::vector<std::int64_t>& ids) const {
  // Repeated ids count toward the limit, as it is tested before they are dropped.
  if (ids.size() > MaxAskedIds) throw Refusal::Invalid("Too many events asked for");
  MultipleUserEventStateResponseT response;
  std::vector<std::int64_t> answered;
  for (const std::int64_t id : ids) {
    // A repeated id gets one state. The limit above keeps this linear search short.
    if (std::ranges::find(answered, id) != answered.end()) continue;
    std::optional<ScheduledEvent> event = Find(call, id);
    if (!event) event = FindEnded(call, id);
    // Previews have no state, and ids of other events are the client's mistake or an old list.
    if (!event || !event->eligible || !ListedTypeOf(event->kind)) continue;
    answered.push_back(id);
    const EventKindHandlers& handlers = _handlers[static_cast<std::size_t>(event->kind)];
    UserEventStateDataUnion state = handlers.userState ? handlers.userState(call, *event) : PlainUserState(*event);
    // The answer may hold fewer states than ids were asked for, so a state's position does not
    // tell which id it belongs to.
    if (state.type != UserEventStateData::NONE) response.event_state.push_back(std::move(state));
  }
  return response;
}

void AddLiveEvents(const Setup& setup) {
  // The routes below capture the calendar by reference and not as a copy, so it must outlive the
  // router's handlers. They therefore also see kinds that features define after this call.
  EventCalendar& calendar = setup.calendar;
  setup.ReadTable("events", [&](const Json& table) { calendar.Read(table); });
  setup.router.On<ListEventRequestT>("/list-events",
                                     [&calendar](Call& call, const auto&) { return calendar.List(call); });
  setup.router.On<MultipleUserEventStateRequestT>(
      "/multiple-user-event-state", [&calendar](Call& call, const MultipleUserEventStateRequestT& request) {
        return calendar.UserStates(call, request.event_ids);
      });
}

}  // namespace Kelvo::Server
