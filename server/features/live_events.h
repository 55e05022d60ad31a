// The calendar of live events: for each kind, rounds that start and end by the server's clock, from the table
// "events". docs/server.md tells how a feature adds its kind's configuration and the player's state.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "server/core/call.h"
#include "server/core/goods.h"

namespace Kelvo::Server {

// The first seven are listed by "/list-events"; the others have calls of their own.
enum class EventKind {
  League,
  CarRace,
  ProgressBar,
  InstantDuel,
  KnightsChallenge,
  Journey,
  LadyBugLeague,
  LuckySpin,
  VideoMeter,
  WeeklyLeaderboard,
  SpecialOffers,
  AvatarOffer,
  EndlessOffer,
  RemoveAdOffer,
};
inline constexpr int EventKindCount = 14;

// The table's name of a kind, such as "LADY_BUG_LEAGUE".
std::string_view NameOf(EventKind kind);
// None for the kinds that are not listed.
std::optional<Wire::EventType> ListedTypeOf(EventKind kind);

// One round of a kind, as one player sees it.
struct ScheduledEvent {
  // The same for every player and every call; it says the kind and the round.
  std::int64_t id = 0;
  EventKind kind = EventKind::League;
  std::int64_t round = 0;
  Milliseconds start{0};
  Milliseconds end{0};
  // The player has reached the kind's level. Below it, down to the preview level, the event is only announced.
  bool eligible = false;
  // Its time is over, and it is listed only until the player has claimed its result.
  bool ended = false;
  // The kind's "config" object of the table.
  const Json* config = nullptr;
  int fromLevel = 0;

  std::int64_t SecondsLeft(Milliseconds now) const;
  std::int64_t SecondsToStart(Milliseconds now) const;
};

// What a feature adds to its kind. Either may be left empty, and the calendar's plain form is used.
struct EventKindHandlers {
  // The payload of the event's record in "/list-events", for the caller.
  std::function<Wire::EventConfigUnion(const Call&, const ScheduledEvent&)> config;
  // The player's state in "/multiple-user-event-state"; NONE leaves the event out.
  std::function<Wire::UserEventStateDataUnion(const Call&, const ScheduledEvent&)> userState;
  // Whether a round that has ended is answered there too when it is asked for by its id, as the game settles what it
  // did not hear of before the round ended.
  bool answersEnded = false;
};

// The handlers of a feature whose players' state is `feature->UserState(call, event)` and whose record is the row's.
template <class Feature>
EventKindHandlers UserStateHandlers(std::shared_ptr<const Feature> feature) {
  return {.userState = [feature](const Call& call, const ScheduledEvent& event) {
    return feature->UserState(call, event);
  }};
}

// The record's payload read from the kind's row alone, as it is sent where the kind has no handler of its own.
Wire::EventConfigUnion PlainEventConfig(const ScheduledEvent& event);

class EventCalendar {
 public:
  // Reads the table, and throws for a bad one.
  void Read(const Json& table);
  // Call from a feature's Add function. Handlers run on the server's threads, one call at a time.
  void Define(EventKind kind, EventKindHandlers handlers);

  // The round that the player sees now: the running one, or the one before while it waits for its claim. None for a
  // kind missing from the table, or a player below its preview level.
  std::optional<ScheduledEvent> Current(const Call& call, EventKind kind) const;
  // The current event of that id, for this player.
  std::optional<ScheduledEvent> Find(const Call& call, std::int64_t id) const;
  // The round of that id that has begun and ended, of a kind that answers for ended rounds.
  std::optional<ScheduledEvent> FindEnded(const Call& call, std::int64_t id) const;
  // A round of the kind that has begun, ended or not, for a claim that may come after it. None for a round yet to
  // come, a kind missing from the table, or a player below its preview level.
  std::optional<ScheduledEvent> Begun(const Call& call, EventKind kind, std::int64_t round) const;
  // The round that runs by the clock, even while an older one waits for its claim; none between rounds.
  std::optional<ScheduledEvent> Running(const Call& call, EventKind kind) const;
  // The round of a kind's event id; none for an id of another kind.
  static std::optional<std::int64_t> RoundOfId(EventKind kind, std::int64_t id);

  // An event of a kind that waits for its claim is kept listed after its end once the player has joined it, until
  // the result is claimed.
  static void MarkJoined(const Call& call, const ScheduledEvent& event);
  static bool HasJoined(const Call& call, const ScheduledEvent& event);
  static void MarkClaimed(const Call& call, const ScheduledEvent& event);
  // For a kind that the player may play again in the same round: its next result waits for its claim again.
  static void MarkUnclaimed(const Call& call, const ScheduledEvent& event);
  static bool HasClaimed(const Call& call, const ScheduledEvent& event);

  // The listing, as "/list-events" answers it.
  Wire::ListEventResponseT List(const Call& call) const;
  Wire::MultipleUserEventStateResponseT UserStates(const Call& call, const std::vector<std::int64_t>& ids) const;

 private:
  struct Schedule {
    int fromLevel = 0;
    int previewLevel = 0;
    int previewText = 0;
    Milliseconds period{0};
    Milliseconds run{0};
    Milliseconds offset{0};
    bool keptUntilClaimed = false;
    // Shared, since the messages point into it.
    std::shared_ptr<const Json> config;
  };

  ScheduledEvent RoundOf(EventKind kind, const Schedule& schedule, std::int64_t round, int level) const;

  std::array<std::optional<Schedule>, EventKindCount> _schedules;
  std::array<EventKindHandlers, EventKindCount> _handlers;
};

}  // namespace Kelvo::Server
