#pragma once

#include "engine/core.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugCacheHelper;
class LadyBugModel;
class LadyBugProgressBarModel;

// Hands the hub's ladybug progress bar to the models: the steps and the in-level rules, then the player's total, of
// which the device's own counts when it is higher. An event that has left the list clears both and the stored total.
class LadyBugProgressEventReceiver final : public Object, public LiveEvents::LiveEventReceiver {
 public:
  LadyBugProgressEventReceiver();

  void ApplyEvent(const Wire::EventT& event) override;
  void ApplyUserState(const Wire::UserEventStateDataUnion& state) override;
  std::int64_t EventId() const override;
  void FinishEvent() override;

 private:
  Inject<LadyBugModel> _ladyBug{this};
  Inject<LadyBugProgressBarModel> _progressBar{this};
  Inject<LadyBugCacheHelper> _cache{this};
};

}  // namespace Kelvo::Lumora::LadyBug
