#include "meta/journey/model/journey_main_model.h"

#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Journey {
namespace {

constexpr std::chrono::seconds ExpiryMargin{2};

}  // namespace

void JourneyMainModel::Update(const Wire::EventT& event) {
  _eventDuration = std::chrono::seconds{event.event_duration_seconds};
  _endDate = _time->Now() + *_eventDuration;
  _previewMinimumLevel = event.event_preview_config ? event.event_preview_config->minimum_level : 0;
}

void JourneyMainModel::UpdateUserState(const Wire::JourneyUserEventStateT* state) {
  _didInit = state && !state->finished;
  _didInitFromCache = _didInit && !_eventDuration;
  if (!state || (state->finished && !_eventDuration)) return;

  _userState = {.currentStep = state->current_step,
                .currentPoints = state->current_points,
                .claimedRewardIds = state->claimed_reward_ids,
                .waitingClaimRewardIds = state->claimable_reward_ids,
                .finalized = state->finished,
                .ticketType = static_cast<JourneyTicket>(state->ticket)};
  if (_eventDuration) {
    _endDate = _time->Now() + *_eventDuration;
    _isEventActive = _eventDuration->count() > 0;
  }
}

bool JourneyMainModel::IsEventExpired() const { return _endDate - _time->Now() <= ExpiryMargin; }

}  // namespace Kelvo::Lumora::Journey
