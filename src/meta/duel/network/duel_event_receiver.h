#pragma once

#include "engine/core.h"
#include "meta/live_events/i_event_network_controller.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelPrizeLedger;

// Hands the hub's duel event and the player's wins in it to the event model, and the wins to the prizes too.
class DuelEventReceiver final : public Object, public LiveEvents::LiveEventReceiver {
 public:
  DuelEventReceiver();
  void ApplyEvent(const Wire::EventT& event) override;
  void ApplyUserState(const Wire::UserEventStateDataUnion& state) override;
  std::int64_t EventId() const override;
  void FinishEvent() override;

 private:
  Inject<DuelEventModel> _model{this};
  Inject<DuelPrizeLedger> _prizes{this};
};

// Told after each fetch of the event list.
class IDuelNetworkListener {
 public:
  virtual ~IDuelNetworkListener() = default;
  virtual void DuelNetworkOnEventUpdateResponse() = 0;
};

// The duel's side of the hub: passes each fetch on to its listener, the main controller.
class DuelNetworkController final : public Object, public LiveEvents::EventNetworkController {
 public:
  void SetListener(Weak<IDuelNetworkListener> listener) { _listener = std::move(listener); }
  void OnEventFetched() override;

 private:
  Weak<IDuelNetworkListener> _listener;
};

}  // namespace Kelvo::Lumora::Duel
