#include "meta/knights/controller/knights_challenge_result_popup_controller.h"

#include "analytics/firebase_recommended_analytics.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/popup_task.h"
#include "meta/knights/controller/knights_challenge_icon_controller.h"
#include "meta/knights/i_knights_challenge_analytics.h"
#include "meta/knights/network/knights_challenge_commands.h"
#include "meta/live_events/i_pm_event_controller.h"

namespace Kelvo::Lumora::Knights {

Task<> KnightsChallengeResultPopupController::Show() {
  KnightsChallengeResultPopupData data;
  data.resultDelegate = Weak<IKnightsChallengePopupResultDelegate>(this);
  data.versusState = _model->versusState;
  const auto task = Make<App::PopupTask>(Popups::PopupType::KnightsChallengeResultPopup, std::move(data));
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  if (!co_await task->GetPopup<KnightsChallengeResultPopup>()) co_return;
  // A claim sent from here whose answer never came is asked again through the popup, whose result was reported when
  // it first showed: once a challenge, whether or not another device has claimed it since.
  const bool isReported = !_model->challengeId.empty() &&
                          _persistence->GetString(KnightsChallengeClaimCommand::SentClaimKey) == _model->challengeId;
  if (!isReported) LogResult();
  co_await task->WaitForDismissal();
}

void KnightsChallengeResultPopupController::LogResult() {
  switch (_model->versusState) {
    case KnightsChallengeVersusState::Win:
      _analytics->LogWin();
      break;
    case KnightsChallengeVersusState::Tie:
      _analytics->LogTie();
      break;
    case KnightsChallengeVersusState::Lose:
      _analytics->LogLose();
      break;
    default:
      break;
  }
}

Task<bool> KnightsChallengeResultPopupController::Claim() {
  const KCClaimResponse response = co_await _claimTask->Execute();
  _claimedRewards = response.rewards;
  if (response.isSuccess) {
    _model->Reset();
    ReportEarned(response.rewards);
  }
  _icon->UpdateIcon();
  _events->FetchEventsImmediately();
  co_return response.isSuccess;
}

void KnightsChallengeResultPopupController::ReportEarned(const Shop::RewardList& rewards) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    if (reward.type == Shop::PMPurchaseItemType::Coin) {
      _currency->EarnVirtualCurrency(Analytics::EarnLocation::KnightsChallenge, reward.amount);
    } else if (reward.type == Shop::PMPurchaseItemType::Star) {
      _currency->EarnStarCurrency(Analytics::EarnLocation::KnightsChallenge, reward.amount);
    }
  }
}

Task<> KnightsChallengeResultPopupController::ClaimLostAnswer() {
  const std::string sent = _persistence->GetString(KnightsChallengeClaimCommand::SentClaimKey);
  // A challenge still shown is claimed from its popup. One whose claim may never have reached the server is not asked
  // again: the server would answer an earlier claim.
  if (sent.empty() || _persistence->GetString(KnightsChallengeClaimCommand::LostAnswerKey) != sent ||
      !_model->challengeId.empty() || _isClaimingLostAnswer || !_network->IsConnected()) {
    co_return;
  }
  _isClaimingLostAnswer = true;
  const Finally done([this] { _isClaimingLostAnswer = false; });
  KelvoLogger::Info("[KnightsChallenge] The claim of {0} is sent again", sent);
  // Without a fetch of its own: one that fails is sent again after the next.
  const KCClaimResponse response = co_await _claimTask->Execute();
  if (response.isSuccess) ReportEarned(response.rewards);
}

Shop::RewardList KnightsChallengeResultPopupController::GetRewards() const { return _model->rewards; }

Shop::RewardList KnightsChallengeResultPopupController::GetClaimedRewards() const { return _claimedRewards; }

Shop::RewardBaseModel KnightsChallengeResultPopupController::GetTieReward() const { return _model->tieReward; }

}  // namespace Kelvo::Lumora::Knights
