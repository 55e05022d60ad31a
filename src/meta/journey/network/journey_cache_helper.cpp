/*
 * Copies the journey model's user state into a reply of the server's kind, stores it through the
 * response provider and later hands it back as a shared read-only state. A save takes what the
 * model holds at that moment, so the model has to be updated first.
 */
#include "meta/journey/network/journey_cache_helper.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/network/response_cache.h"
#include "meta/journey/model/journey_main_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Journey {

void JourneyCacheHelper::SaveUserState() {
  const JourneyUserStateModel& user = _model->UserStateModel();
  Wire::JourneyUserStateResponseT response;
  auto state = std::make_unique<Wire::JourneyUserEventStateT>();
  state->current_step = user.currentStep;
  state->current_points = user.currentPoints;
  state->claimed_reward_ids = user.claimedRewardIds;
  state->claimable_reward_ids = user.waitingClaimRewardIds;
  state->ticket = static_cast<Wire::JourneyRoadTicketType>(user.ticketType);
  state->finished = user.finalized;
  state->event_id = _model->EventId();
  response.user_state = std::move(state);
  KelvoLogger::Info("[Journey][Cache] Saved => EventId: {0}, Finalized: {1}, Ticket: {2}, Step: {3}, Points: {4}",
                    _model->EventId(), BoolText(user.finalized), static_cast<int>(user.ticketType), user.currentStep,
                    user.currentPoints);
  _provider->SaveData(std::move(response), true);
}

std::shared_ptr<const Wire::JourneyUserEventStateT> JourneyCacheHelper::GetUserState() {
  const auto response = _provider->TryToGetData<Wire::JourneyUserStateResponseT>();
  // No stored reply and a reply without a state both come back as null, which leaves callers a
  // single check.
  if (!response || !response->user_state) return nullptr;
  // The pointer shares ownership of the whole reply while pointing at the state inside it, so the
  // reply lives as long as a caller holds the state.
  return std::shared_ptr<const Wire::JourneyUserEventStateT>(response, response->user_state.get());
}

void JourneyCacheHelper::Reset() {
  KelvoLogger::Info("[Journey][Cache] is Purged!!");
  _provider->ClearData();
}

}  // namespace Kelvo::Lumora::Journey
