/*
 * Sends the season's progress to the server, applies the state that comes back, and feeds the
 * model with the hub's season and user state. The controller checks its conditions, then runs the
 * task, which bounds the wait on the command, and tells its listener of a success. The command and
 * the receiver keep model and cache in step: a server state put into the model is saved, and a
 * reset of the one goes with a reset of the other.
 */
#include "meta/journey/network/journey_sync.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/journey/i_journey_cache_helper.h"
#include "meta/journey/model/journey_main_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Journey {
namespace {

// A reply that keeps finding the progress changed is given up after so many rounds; the next sync sends it.
constexpr int MaxRounds = 8;

}  // namespace

Task<Network::WebResult> JourneyStateSyncRequestCommand::Send(bool shouldFinalize) {
  for (int round = 1;; ++round) {
    const JourneyUserStateModel& user = _model->UserStateModel();
    Wire::JourneySyncRequestT request;
    request.event_id = _model->EventId();
    request.step = user.currentStep;
    request.points = user.currentPoints;
    request.claimed_reward_ids = user.claimedRewardIds;
    request.finalized = shouldFinalize;
    // Read together with the request's values, before the first suspension, so that a change made
    // while the request is under way shows as another revision.
    const std::uint64_t revision = _model->Revision();
    KelvoLogger::Info("[Journey][Sync] JourneyStateSyncRequestCommand Requesting => shouldFinalize: {0}, {1}",
                      BoolText(shouldFinalize), _model->ToString());
    const auto reply = co_await Post<Wire::JourneyUserStateResponseT>("/journey/user/sync", request);
    if (!reply) {
      KelvoLogger::Warn("[Journey][Sync] JourneyStateSyncRequestCommand failed: {0}", reply.Failure().statusCode);
      // Model and cache stay as they were, so the progress is still there for the next sync.
      co_return reply;
    }
    if (!reply->user_state) co_return reply;
    // With revision 7 sent and revision 8 found on return, the reply answers an older progress,
    // and the next round builds a new request from the model.
    if (_model->Revision() != revision || _model->EventId() != request.event_id) {
      KelvoLogger::Info("[Journey][Sync] JourneyStateSyncRequestCommand the progress moved on; the reply is dropped");
      // Another season ends the loop at once, because shouldFinalize was decided for the season
      // first sent.
      if (round == MaxRounds || _model->EventId() != request.event_id) co_return reply;
      continue;
    }
    _model->UpdateUserState(reply->user_state.get());
    if (reply->user_state->finished) {
      // The server has closed the season.
      _model->Reset();
      _cache->Reset();
    } else {
      // The cache copies the model, so this has to follow the update above.
      _cache->SaveUserState();
    }
    co_return reply;
  }
}

Task<bool> JourneyStateSyncTask::Execute(bool shouldFinalize) {
  return Network::SucceedsWithin(*this, _command->Send(shouldFinalize), Timeout);
}

Task<bool> JourneyNetworkController::TrySyncData() {
  const bool shouldFinalize = _model->ShouldFinalizeEvent();
  if (!CanSyncEvent()) {
    KelvoLogger::Debug("[Journey] [Sync] sync disabled, shouldFinalize: {0}", BoolText(shouldFinalize));
    co_return false;
  }
  if (!_networkChecker->IsConnected()) {
    KelvoLogger::Debug("[Journey] [Sync] no network connection.");
    co_return false;
  }
  if (_model->EventId() == -1) {
    KelvoLogger::Info("[Journey] [Sync] skipped, event id is -1.");
    co_return false;
  }
  const bool isSynced = co_await _syncTask->Execute(shouldFinalize);
  if (isSynced) {
    // Looked up after the wait, so the call goes to the listener there is now, if any.
    if (const Ref<IJourneyNetworkListener> listener = CurrentListener()) listener->OnNetworkListenerStateSynced();
  }
  co_return isSynced;
}

JourneyEventReceiver::JourneyEventReceiver()
    : LiveEventReceiver(Wire::EventType::JOURNEY, Wire::UserEventStateData::JourneyUserEventState) {}

void JourneyEventReceiver::ApplyEvent(const Wire::EventT& event) {
  // A config of another type comes back as null and leaves the model alone.
  if (const Wire::JourneyEventConfigT* config = event.config.AsJourneyEventConfig()) _model->Update(event, *config);
}

void JourneyEventReceiver::ApplyUserState(const Wire::UserEventStateDataUnion& state) {
  const Wire::JourneyUserEventStateT* server = state.AsJourneyUserEventState();
  if (!server) return;
  // With season 12 in both, the cached state wins and the server's is ignored; with 12 cached and
  // 13 from the server, the cache is replaced.
  if (const auto cached = _cache->GetUserState(); cached && cached->event_id == server->event_id) {
    _model->UpdateUserState(cached.get());
    return;
  }
  _model->Reset();
  _cache->Reset();
  _model->UpdateUserState(server);
  _cache->SaveUserState();
}

// The model's -1 for no season is reported as 0, while an id such as 42 passes unchanged.
std::int64_t JourneyEventReceiver::EventId() const { return std::max<std::int64_t>(_model->EventId(), 0); }

void JourneyEventReceiver::FinishEvent() {
  if (_model->EventId() == -1) return;
  _model->Reset();
  // Marked after the reset, so that emptying the model cannot take the mark away.
  _model->MarkAsFinished();
  _cache->Reset();
}

}  // namespace Kelvo::Lumora::Journey
