#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Network {
class FetchEventsRequestCommand;
class UserEventStateRequestCommand;
}  // namespace Kelvo::Lumora::Network

namespace Kelvo::Lumora::LiveEvents {

class EventRouting;
class FetchAllResponseDataProvider;
class UserResponseStateDataProvider;

// Fetches the event list from the server, or replays the cached one with its durations shortened by the time since it
// was saved; either way the list is routed to the features and saved again.
class FetchEventInteractor final : public Object {
 public:
  static EventFetchData GetEventsIds(const Wire::ListEventResponseT& response);

  // A failed request gives two empty lists; an empty or damaged cache gives none. Each call stands alone, so cycles
  // may overlap.
  Task<std::optional<EventFetchData>> GetResult(bool readCache);

 private:
  Task<std::optional<EventFetchData>> SendRequest();
  std::optional<EventFetchData> TryToGetDataFromCache();
  EventFetchData HandleResponse(Wire::ListEventResponseT response, std::int64_t secondDiff);

  Inject<Network::FetchEventsRequestCommand> _webCommand{this};
  Inject<FetchAllResponseDataProvider> _dataProvider{this};
  Inject<EventRouting> _routing{this};
  Inject<Player::TimeModel> _time{this};
};

// Fetches the player's state in the listed events, or reads the cached states, and routes them.
class UserEventStateInteractor final : public Object {
 public:
  // True once the states have been routed.
  Task<bool> Send(std::vector<std::int64_t> eventIds, bool fromCache);

 private:
  Task<bool> SendRequest(std::vector<std::int64_t> eventIds);
  bool ReadFromCache();
  void HandleResponse(const Wire::MultipleUserEventStateResponseT& response);

  Inject<Network::UserEventStateRequestCommand> _webCommand{this};
  Inject<UserResponseStateDataProvider> _dataProvider{this};
  Inject<EventRouting> _routing{this};
};

// Each races its interactor against a time-out of game time. A late reply is still routed and cached.
class FetchAllEventsTask final : public Object {
 public:
  static constexpr float Timeout = 15;

  // None after the time-out or without a usable cache.
  Task<std::optional<EventFetchData>> Execute(bool fromCache);

 private:
  Inject<FetchEventInteractor> _interactor{this};
};

class FetchUserEventsTask final : public Object {
 public:
  static constexpr float Timeout = 15;

  Task<bool> Execute(std::vector<std::int64_t> eventIds, bool fromCache);

 private:
  Inject<UserEventStateInteractor> _interactor{this};
};

}  // namespace Kelvo::Lumora::LiveEvents
