#include "meta/car_race/network/car_race_commands.h"

#include "app/player/player_model.h"
#include "engine/runtime/signal_bus.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_network_controller.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::CarRace {

Task<Network::WebResult> CarRaceStartRequestCommand::Send() {
  KelvoLogger::Info("[CarRace] CarRaceStartRequestCommand Send");
  const auto reply = co_await Post<Wire::CarRaceStartResponseT>("/car-race-join", Wire::CarRaceStartRequestT());
  if (!reply) {
    KelvoLogger::Info("[CarRace]CarRaceStartRequestCommand Fail, statusCode: {0}", reply.Failure().statusCode);
    co_return reply;
  }
  KelvoLogger::Info("[CarRace]CarRaceStartRequestCommand Success");
  // Without a race the scene would open on an empty track.
  if (!reply->race) co_return Incomplete("race");
  _cache->Reset();
  KelvoLogger::Info("[CarRace]CarRaceStartRequestCommand Race is valid");
  _eventModel->raceModel.SetData(*reply->race, _player->Id(), 0, true);
  _eventModel->raceEventId = _eventModel->eventId;
  if (_eventModel->stage < 2) _eventModel->SetStage(1);
  KelvoLogger::Info("[CarRace]-[CarRaceStartRequestCommand]\nRaceModel: {0}\n", _eventModel->ToString());
  co_return reply;
}

Task<Network::WebResult> CarRaceStateSyncCommand::Send() {
  Wire::CarRaceSyncRequestT request;
  request.car_race_event_id = _eventModel->eventId;
  request.score = _eventModel->GetMyRacerScore();
  KelvoLogger::Info("[CarRace] CarRaceStateSyncCommand score:{0}", request.score);
  const auto reply = co_await Post<Wire::CarRaceSyncResponseT>("/car-race/sync", request);
  if (!reply) {
    KelvoLogger::Info("[CarRace]CarRaceStateSyncCommand Fail, statusCode: {0}", reply.Failure().statusCode);
    co_return reply;
  }
  KelvoLogger::Info("[CarRace]CarRaceStateSyncCommand Success");
  if (reply->state && reply->state->race) {
    _eventModel->UpdateUserState(*reply->state, _player->Id(), request.score, false);
    KelvoLogger::Info("[CarRace]-[CarRaceStateSyncCommand]\nRaceModel: {0}\n", _eventModel->ToString());
  }
  co_return reply;
}

bool CarRaceClaimAndExitCommand::HasLostClaim() const {
  const std::string sent = _persistence->GetString(CarRaceEventReceiver::SentClaimRaceKey);
  // A race still held is claimed from its scene, and a race of the running round would be claimed instead.
  return !sent.empty() && _eventModel->raceModel.raceId == 0 && !_eventModel->claiming;
}

Task<Network::WebResult> CarRaceClaimAndExitCommand::SendLost() {
  const std::string race = _persistence->GetString(CarRaceEventReceiver::SentClaimRaceKey);
  KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] The claim of race {0} is sent again", race);
  Wire::CarRaceClaimExitRequestT request;
  request.retry_cost_type = Wire::CostType::NONE;
  request.repeat = true;
  _eventModel->claiming = true;
  const auto reply = co_await Post<Wire::CarRaceClaimExitResponseT>("/car-race-exit", request);
  _eventModel->claiming = false;
  if (!reply) {
    const int status = reply.Failure().statusCode;
    KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] Request Fail, statusCode: {0}", status);
    // Refused: the server has nothing to answer again, so nothing is asked again.
    if (status >= 400 && status < 500) {
      _persistence->SetString(CarRaceEventReceiver::SentClaimRaceKey, "", true);
      _persistence->Persist();
    }
    co_return reply;
  }
  // The server answers the last race that it paid this device: one whose claim never reached it is another race.
  if (!reply->user_state || !reply->user_state->race || std::to_string(reply->user_state->race->race_id) != race) {
    KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] The claim of race {0} never reached the server", race);
    _persistence->SetString(CarRaceEventReceiver::SentClaimRaceKey, "", true);
    _persistence->Persist();
    co_return reply;
  }
  // The answer is of the ended round: the model of the running one keeps its own state.
  const bool paidBefore = _persistence->GetString(CarRaceEventReceiver::ClaimedRaceKey) == race;
  _persistence->SetString(CarRaceEventReceiver::ClaimedRaceKey, race, true);
  _persistence->SetString(CarRaceEventReceiver::SentClaimRaceKey, "", true);
  const Shop::RewardList rewards = paidBefore ? Shop::RewardList() : _rewards->Apply(reply->reward, true);
  _persistence->Persist();
  KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] The lost answer pays {0} rewards", rewards.size());
  co_return reply;
}

Task<Network::WebResult> CarRaceClaimAndExitCommand::Send() {
  Wire::CarRaceClaimExitRequestT request;
  switch (_eventModel->raceModel.userRetryState) {
    case Shop::CostType::None:
      request.retry_cost_type = Wire::CostType::NONE;
      break;
    case Shop::CostType::Ad:
      request.retry_cost_type = Wire::CostType::AD;
      break;
    default:
      request.retry_cost_type = Wire::CostType::ITEM;
      break;
  }
  _rewardModel->Clear();
  // A claim sent before for this race, whose answer was lost, asks for that answer again; without one, the server
  // pays a race claimed before nothing.
  const std::string race = std::to_string(_eventModel->raceModel.raceId);
  request.repeat = _persistence->GetString(CarRaceEventReceiver::SentClaimRaceKey) == race;
  _persistence->SetString(CarRaceEventReceiver::SentClaimRaceKey, race, true);
  _persistence->Persist();
  KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] Send");
  _eventModel->claiming = true;
  const auto reply = co_await Post<Wire::CarRaceClaimExitResponseT>("/car-race-exit", request);
  _eventModel->claiming = false;
  if (!reply) {
    KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] Request Fail, statusCode: {0}",
                      reply.Failure().statusCode);
    co_return reply;
  }
  KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] Request Success");
  const bool didWin = _eventModel->raceModel.DidWin();
  // The player's save commits the race along with its rewards, so that a claim answered again after a restart,
  // or a state that still shows the race, pays nothing twice.
  const bool paidBefore = _persistence->GetString(CarRaceEventReceiver::ClaimedRaceKey) == race;
  _persistence->SetString(CarRaceEventReceiver::ClaimedRaceKey, race, true);
  // Answered: the server paid what this device's claim was owed, nothing if another device claimed the race.
  _persistence->SetString(CarRaceEventReceiver::SentClaimRaceKey, "", true);
  _rewardModel->Update(paidBefore ? Shop::RewardList() : _rewards->Apply(reply->reward, true));
  _persistence->Persist();
  _cache->Reset();
  if (didWin) {
    std::string names;
    for (const Shop::RewardBaseModel& reward : _rewardModel->rewards)
      names += (names.empty() ? "" : ",") + reward.ToString();
    KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] You Won the race and Claimed Rewards:{0}", names);
  } else {
    KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] You lost the race");
  }
  if (reply->user_state) {
    KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand]\nRaceModel: {0},\n\nEventModel: {1}\n",
                      _eventModel->raceModel.ToString(), _eventModel->ToString());
    _eventModel->UpdateUserState(*reply->user_state, _player->Id(), 0, false);
    _eventModel->raceModel.Reset();
  } else if (_eventModel->IsExpired()) {
    KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand] Event Expired Clear event model");
    _eventModel->Clear();
    _eventModel->raceModel.Reset();
  }
  KelvoLogger::Info("[CarRace]-[ClaimAndExitRequestCommand]\nRaceModel: {0}\n", _eventModel->raceModel.ToString());
  _signals->Fire(CarRaceClaimExitSignal{});
  co_return reply;
}

}  // namespace Kelvo::Lumora::CarRace
