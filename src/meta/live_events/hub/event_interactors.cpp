/*
 * Gets the event list and the player's event states from the server or the cache and passes them
 * to the routing. The two tasks at the end wrap the interactors with a time-out, and callers get a
 * plain value whether the work failed or ran late. For the list, both sources meet in
 * HandleResponse, which corrects durations, updates the features, finishes those whose event is
 * gone and saves the list. User states are saved only when they come from the server.
 */
#include "meta/live_events/hub/event_interactors.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/network/response_cache.h"
#include "kit/time/time_model.h"
#include "meta/live_events/hub/event_response_providers.h"
#include "meta/live_events/hub/event_routing.h"
#include "protocol/commands/fetch_events_request_command.h"
#include "protocol/commands/user_event_state_request_command.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LiveEvents {

EventFetchData FetchEventInteractor::GetEventsIds(const Wire::ListEventResponseT& response) {
  EventFetchData data;
  for (const auto& event : response.events) {
    (event->eligible_to_join ? data.activeEventIds : data.previewEventIds).push_back(event->event_id);
  }
  return data;
}

Task<std::optional<EventFetchData>> FetchEventInteractor::GetResult(bool readCache) {
  if (readCache) return Completed(TryToGetDataFromCache());
  return SendRequest();
}

Task<std::optional<EventFetchData>> FetchEventInteractor::SendRequest() {
  const auto reply = co_await _webCommand->Send();
  if (!reply) {
    KelvoLogger::Error("[PM-EVENT] FetchEventsRequestCommand Fail, statusCode: {0}", reply.Failure().statusCode);
    // Returns before HandleResponse, so a failed request neither finishes a feature nor touches
    // the cached list.
    co_return EventFetchData();
  }
  co_return HandleResponse(*reply, 0);
}

std::optional<EventFetchData> FetchEventInteractor::TryToGetDataFromCache() {
  const auto cached = _dataProvider->TryToGetData<Wire::ListEventResponseT>();
  const std::optional<DateTime> savedAt = _dataProvider->GetDataSaveTime();
  // Both parts are needed: without the save time there is no telling how much of each duration has
  // passed. A half-usable cache is cleared.
  if (!cached || !savedAt) {
    _dataProvider->ClearData();
    return std::nullopt;
  }
  // The cast drops fractions, so a list saved 90.7 seconds ago counts as 90 seconds old.
  const std::int64_t secondDiff =
      std::chrono::duration_cast<std::chrono::seconds>(_time->CountsFrom() - *savedAt).count();
  return HandleResponse(*cached, secondDiff);
}

// The response is taken by value because its durations are rewritten here and it is then moved
// into the cache. A fresh reply passes 0 for secondDiff, a cached one its age.
EventFetchData FetchEventInteractor::HandleResponse(Wire::ListEventResponseT response, std::int64_t secondDiff) {
  EventFetchData data = GetEventsIds(response);
  for (auto& event : response.events) {
    event->event_duration_seconds = Player::SecondsLeftAfter(event->event_duration_seconds, secondDiff);
    _routing->UpdatePmModel(*event);
  }
  // Runs after the loop, so each feature has received its events before it is asked whether its
  // event is gone.
  _routing->CheckEvent(data);
  // Saves the shortened durations, which match the new save time. Keeping the old ones would take
  // the same seconds off again at the next read. The response is spent after the move, so the log
  // below uses the ids copied earlier.
  _dataProvider->SaveData(std::move(response));
  KelvoLogger::Info("[PM-EVENT] FetchEventsRequestCommand Success: ActiveEvents: {0}, PreviewEvents :{1}",
                    fmt::to_string(fmt::join(data.activeEventIds, ",")),
                    fmt::to_string(fmt::join(data.previewEventIds, ",")));
  return data;
}

Task<bool> UserEventStateInteractor::Send(std::vector<std::int64_t> eventIds, bool fromCache) {
  // Whatever was cached is applied, whichever events are asked for.
  if (fromCache) return Completed(ReadFromCache());
  return SendRequest(std::move(eventIds));
}

Task<bool> UserEventStateInteractor::SendRequest(std::vector<std::int64_t> eventIds) {
  const auto reply = co_await _webCommand->Send(std::move(eventIds));
  // The cached states of an earlier reply stay in place after a failure.
  if (!reply) co_return false;
  _dataProvider->SaveData(*reply);
  HandleResponse(*reply);
  co_return true;
}

bool UserEventStateInteractor::ReadFromCache() {
  const auto cached = _dataProvider->TryToGetData<Wire::MultipleUserEventStateResponseT>();
  if (!cached) {
    _dataProvider->ClearData();
    return false;
  }
  HandleResponse(*cached);
  return true;
}

void UserEventStateInteractor::HandleResponse(const Wire::MultipleUserEventStateResponseT& response) {
  _routing->UpdateUserStates(response.event_state);
}

Task<std::optional<EventFetchData>> FetchAllEventsTask::Execute(bool fromCache) {
  const Task<std::optional<EventFetchData>> result = _interactor->GetResult(fromCache);
  // The time-out is checked first, and Result is read only from a task that has ended well. Giving
  // up here does not cancel the interactor's work.
  if (!co_await EndsWithin(result, Timeout) || !result.HasSucceeded()) co_return std::nullopt;
  co_return result.Result();
}

Task<bool> FetchUserEventsTask::Execute(std::vector<std::int64_t> eventIds, bool fromCache) {
  const Task<bool> result = _interactor->Send(std::move(eventIds), fromCache);
  // False covers a time-out, a task that failed and an interactor that itself answered false.
  if (!co_await EndsWithin(result, Timeout) || !result.HasSucceeded()) co_return false;
  co_return result.Result();
}

}  // namespace Kelvo::Lumora::LiveEvents
