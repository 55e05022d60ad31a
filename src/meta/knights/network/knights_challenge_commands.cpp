#include "meta/knights/network/knights_challenge_commands.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Knights {

Task<Network::WebResult> KnightsChallengeStartLevelCommand::Send() {
  Wire::KnightsChallengeStartProgressRequestT request;
  request.level = _playerModel->NextLevel();
  request.retry_count = _gameModel->TryCount();
  const auto reply =
      co_await Post<Wire::KnightsChallengeStartProgressResponseT>("/knights-challenge/start-progress", request);
  if (!reply) {
    KelvoLogger::Error("[KnightsChallenge][StartLevelCommand] failed");
    co_return reply;
  }
  _gameModel->UpdateRetryCount(reply->retry_count);
  KelvoLogger::Info("[KnightsChallenge][StartLevelCommand] success level:{0} trycount: {1}", _playerModel->NextLevel(),
                    reply->retry_count);
  co_return reply;
}

Task<Network::WebResult> KnightsChallengeEndLevelCommand::Send() {
  Wire::KnightsChallengeEndProgressRequestT request;
  request.level = _playerModel->NextLevel();
  request.retry_count = _gameModel->TryCount();
  const int win = _gameModel->Wins();
  const auto reply =
      co_await Post<Wire::KnightsChallengeEndProgressResponseT>("/knights-challenge/end-progress", request);
  if (!reply) {
    KelvoLogger::Error("[KnightsChallenge][EndLevelCommand] failed err:{0}", reply.Failure().statusCode);
    co_return reply;
  }
  if (reply->state) {
    _model->Update(*reply->state);
    // Also an answer that came after the game gave up on it: the server counted the win, whose points are no longer
    // at stake in the levels that follow.
    _gameModel->TakeScore(win);
    _gameModel->UpdateRetryCount(reply->retry_count);
    KelvoLogger::Info("[KnightsChallenge][EndLevelCommand] success level: {0} tryCount: {1}", request.level,
                      reply->retry_count);
  }
  co_return reply;
}

Task<Network::WebResult> KnightsChallengeClaimCommand::Send() {
  // A claim sent without an answer is the one asked again, though the state of a later round has taken the
  // challenge's place in the model since.
  const std::string sent = _persistence->GetString(SentClaimKey);
  const std::string challenge = _model->challengeId.empty() ? sent : _model->challengeId;
  const Wire::KnightsChallengeClaimRequestT request{.repeat = !challenge.empty() && sent == challenge};
  _persistence->SetString(SentClaimKey, challenge, true);
  _persistence->Persist();
  const auto reply = co_await Post<Wire::KnightsChallengeClaimRewardResponseT>("/knights-challenge/claim", request);
  if (!reply) {
    KelvoLogger::Error("[KnightsChallenge][ClaimCommand] Error: {0}", reply.Failure().ToString());
    // A refused claim of a challenge that is no longer shown is not asked again: the server has nothing to pay.
    const int status = reply.Failure().statusCode;
    if (_model->challengeId.empty() && status >= 400 && status < 500) {
      _persistence->SetString(SentClaimKey, "", true);
      _persistence->Persist();
    }
    co_return reply;
  }
  _rewards.clear();
  const bool paidBefore = !challenge.empty() && _persistence->GetString(ClaimedChallengeKey) == challenge;
  _persistence->SetString(ClaimedChallengeKey, challenge, true);
  // Answered: the server paid what this device's claim was owed, nothing if another device claimed the challenge.
  _persistence->SetString(SentClaimKey, "", true);
  if (reply->rewards.empty() || paidBefore) {
    KelvoLogger::Info("[KnightsChallenge][ClaimCommand]  No rewards");
  } else {
    KelvoLogger::Info("[KnightsChallenge][ClaimCommand] success");
    _rewards = _rewardResponseHelper->Apply(reply->rewards, true);
  }
  _persistence->Persist();
  co_return reply;
}

Task<KCClaimResponse> KnightsChallengeClaimTask::Execute() {
  const bool success = co_await Network::SucceedsWithin(*this, _command->Send(), KnightsChallengeCallTimeout);
  co_return KCClaimResponse{.isSuccess = success, .rewards = success ? _command->Rewards() : Shop::RewardList()};
}

}  // namespace Kelvo::Lumora::Knights
