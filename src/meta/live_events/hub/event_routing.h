#pragma once

#include <vector>

#include "engine/core.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::Services {
class IFirebaseController;
}

namespace Kelvo::Lumora::LiveEvents {

// Hands each listed event and each user state to the feature that owns its kind, and finishes the features whose
// event has left the list. Its order of features is the one in which they are finished, and asked for a state.
class EventRouting final : public Object {
 public:
  void UpdatePmModel(const Wire::EventT& event);
  void CheckEvent(const EventFetchData& lists);
  // Throws what the feature throws.
  void UpdatePmModel(const Wire::UserEventStateDataUnion& state);
  // Each in turn: a state that its feature cannot take is logged and reported as a crash, and keeps no other from
  // its feature.
  void UpdateUserStates(const std::vector<Wire::UserEventStateDataUnion>& states);

 private:
  const std::vector<Ref<ILiveEventReceiver>>& Receivers();

  Inject<Services::IFirebaseController> _crashReports{this};

  std::vector<Ref<ILiveEventReceiver>> _receivers;
  bool _didCollect = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
