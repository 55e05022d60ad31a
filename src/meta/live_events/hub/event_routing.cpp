/*
 * Passes events and user states to the features that registered as receivers, matching them by
 * kind. An event goes to every receiver of its kind, while a user state goes to the first one in
 * feature order that accepts it. After a whole list has been applied, CheckEvent finishes the
 * features whose event is no longer there. The receivers are collected on first use and kept from
 * then on.
 */
#include "meta/live_events/hub/event_routing.h"

#include "app/services/analytics/i_firebase_controller.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

using Wire::EventType;

// The order in which the features are finished after a list, and asked for a user state of a kind that two share.
constexpr std::array FeatureOrder{EventType::LEAGUE,         EventType::CAR_RACE,     EventType::KNIGHTS_CHALLENGE,
                                  EventType::INSTANT_DUEL,   EventType::PROGRESS_BAR, EventType::JOURNEY,
                                  EventType::LADY_BUG_LEAGUE};

// LEAGUE gives 0 and CAR_RACE 1. A kind missing from the list gives the array's size, 7, and so
// sorts behind the listed ones.
std::size_t RankOf(EventType kind) { return std::ranges::find(FeatureOrder, kind) - FeatureOrder.begin(); }

}  // namespace

bool EventFetchData::Contains(std::int64_t eventId) const {
  return std::ranges::find(activeEventIds, eventId) != activeEventIds.end() ||
         std::ranges::find(previewEventIds, eventId) != previewEventIds.end();
}

// Receivers that share a kind of user state need to override this, or the first in order takes
// them all.
bool ILiveEventReceiver::TakesUserState(const Wire::UserEventStateDataUnion&) const { return true; }

// By default an event is gone once neither the active nor the preview list holds its id.
bool ILiveEventReceiver::IsEventGone(const EventFetchData& lists) const { return !lists.Contains(EventId()); }

const std::vector<Ref<ILiveEventReceiver>>& EventRouting::Receivers() {
  // A flag, not a test for an empty list, so finding no receivers is remembered too. Receivers
  // registered after the first call are not picked up.
  if (!_didCollect) {
    _didCollect = true;
    _receivers = GetScope().ResolveAll<ILiveEventReceiver>();
    // The stable sort keeps receivers of equal rank in the order in which they were resolved.
    std::ranges::stable_sort(_receivers, {}, [](const auto& receiver) { return RankOf(receiver->EventKind()); });
  }
  return _receivers;
}

void EventRouting::UpdatePmModel(const Wire::EventT& event) {
  for (const auto& receiver : Receivers()) {
    if (receiver->EventKind() == event.event_type) receiver->ApplyEvent(event);
  }
}

void EventRouting::CheckEvent(const EventFetchData& lists) {
  // Every verdict comes first, so that finishing one feature cannot change another's.
  std::vector<Ref<ILiveEventReceiver>> gone;
  for (const auto& receiver : Receivers()) {
    if (receiver->IsEventGone(lists)) gone.push_back(receiver);
  }
  for (const auto& receiver : gone) receiver->FinishEvent();
}

void EventRouting::UpdatePmModel(const Wire::UserEventStateDataUnion& state) {
  if (state.type == Wire::UserEventStateData::NONE) return;
  for (const auto& receiver : Receivers()) {
    // Kind alone may fit two features, so the receiver also has to accept the state. If none does,
    // the state is dropped silently.
    if (receiver->UserStateKind() == state.type && receiver->TakesUserState(state)) {
      receiver->ApplyUserState(state);
      return;
    }
  }
}

void EventRouting::UpdateUserStates(const std::vector<Wire::UserEventStateDataUnion>& states) {
  for (const auto& state : states) {
    // The try sits inside the loop, so one state that throws is logged and reported while the rest
    // are still routed.
    try {
      UpdatePmModel(state);
    } catch (const std::exception& error) {
      const std::string message = FullText(error);
      KelvoLogger::Error("[PM-EVENT] UserEventState routing failed: {0}", message);
      _crashReports->RecordException(message);
    }
  }
}

}  // namespace Kelvo::Lumora::LiveEvents
