/*
 * Forwards hub events and user state to the injected models and keeps no state of its own. The
 * event id it reports is the progress bar's.
 */
#include "meta/ladybug/network/lady_bug_event_receiver.h"

#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LadyBug {

LadyBugProgressEventReceiver::LadyBugProgressEventReceiver()
    : LiveEventReceiver(Wire::EventType::PROGRESS_BAR, Wire::UserEventStateData::UserProgressBarEventState) {}

void LadyBugProgressEventReceiver::ApplyEvent(const Wire::EventT& event) {
  const Wire::ProgressBarEventConfigT* config = event.config.AsProgressBarEventConfig();
  _ladyBug->SetupGameConfig(config);
  _progressBar->Update(event, config);
}

void LadyBugProgressEventReceiver::ApplyUserState(const Wire::UserEventStateDataUnion& state) {
  // The cached total goes in beside the server's state, so the bar has both to choose from.
  _progressBar->ApplyData(state.AsUserProgressBarEventState(), _cache->GetPlayerTotalProgress());
}

std::int64_t LadyBugProgressEventReceiver::EventId() const { return _progressBar->EventId(); }

void LadyBugProgressEventReceiver::FinishEvent() {
  // With an id of 0 there is no event to finish, and neither the bar nor the cache is touched.
  if (_progressBar->EventId() == 0) return;
  _progressBar->Clear();
  _cache->ResetProgressBarCache();
}

}  // namespace Kelvo::Lumora::LadyBug
