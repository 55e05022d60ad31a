#pragma once

#include <cstdint>
#include <vector>

#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::LiveEvents {

// The ids of one event list: those that the player may join, and those only shown as previews, in the list's order.
struct EventFetchData {
  std::vector<std::int64_t> activeEventIds;
  std::vector<std::int64_t> previewEventIds;

  bool Contains(std::int64_t eventId) const;
};

// How a feature's model receives its live event. The feature binds a receiver in the main scene under this interface
// (`scope.Bind<LeagueEventReceiver, LiveEvents::ILiveEventReceiver>()`); after every event list the hub hands it the
// events of its kind, then the player's state in them, and finishes it when its event has left the list. A feature
// whose receiver is not bound simply has no event.
class ILiveEventReceiver {
 public:
  virtual ~ILiveEventReceiver() = default;

  // The listed kind that it takes.
  virtual Wire::EventType EventKind() const = 0;
  // One listed event of that kind, its duration already shortened when the list came from the cache.
  virtual void ApplyEvent(const Wire::EventT& event) = 0;

  // The kind of user state that it takes; NONE for a feature without one.
  virtual Wire::UserEventStateData UserStateKind() const = 0;
  // Whether a state of that kind belongs to it; the two leagues share one kind and tell theirs by the id.
  virtual bool TakesUserState(const Wire::UserEventStateDataUnion& state) const;
  virtual void ApplyUserState(const Wire::UserEventStateDataUnion& state) = 0;

  // The model's event, 0 for none.
  virtual std::int64_t EventId() const = 0;
  // Whether the list leaves the feature without its event: by default, when its id is in neither list. A feature
  // with no event counts as gone in every cycle, so `FinishEvent` must only clear.
  virtual bool IsEventGone(const EventFetchData& lists) const;
  virtual void FinishEvent() = 0;
};

// The usual base of a receiver that takes one listed kind and one kind of state, which the feature's receiver names
// where it is made (`messages.h` holds their values).
class LiveEventReceiver : public ILiveEventReceiver {
 public:
  Wire::EventType EventKind() const final { return _eventKind; }
  Wire::UserEventStateData UserStateKind() const final { return _userStateKind; }

 protected:
  LiveEventReceiver(Wire::EventType eventKind, Wire::UserEventStateData userStateKind)
      : _eventKind(eventKind), _userStateKind(userStateKind) {}

 private:
  Wire::EventType _eventKind;
  Wire::UserEventStateData _userStateKind;
};

}  // namespace Kelvo::Lumora::LiveEvents
