#include "meta/league/controller/league_popup_controller.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/league/controller/league_analytics.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/league_network_controller.h"
#include "meta/live_events/i_pm_event_controller.h"

namespace Kelvo::Lumora::League {
namespace {

// The popup takes no data.
struct LeaguePopupData final : Ui::IPopupData {};

}  // namespace

bool LeaguePopupController::IsValid() const {
  return _queue->CurrentContextType() == App::QueueContexts::Town && (_league->HasClaimable() || !_league->IsExpired());
}

Task<> LeaguePopupController::Show() {
  const auto task =
      Make<App::ConditionalPopupTask>([this] { return IsValid(); }, Popups::PopupType::LeaguePopup, LeaguePopupData());
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->LeaguePopupDidEnqueued();
  }
  if (const Ref<BaseLeaguePopup> popup = co_await task->GetPopup<BaseLeaguePopup>()) {
    _popup = popup.Get();
    popup->SetDelegate(this);
    co_await popup->GetDismissAwaiter();
    co_await popup->GetRewardAnimationAwaiter();
  } else {
    KelvoLogger::Info("[LeaguePopupController] Can not show league popup. IsValid:{0}", IsValid());
  }
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->LeaguePopupDidHide();
  }
}

Task<> LeaguePopupController::OnDismissClick(bool playSound) {
  const Ref<BaseLeaguePopup> popup = _popup.Lock();
  if (!popup) co_return;
  (void)playSound;
  co_await popup->Dismiss();
  _popup = nullptr;
}

void LeaguePopupController::OnTimerExpired() {
  KelvoLogger::Info("[LeaguePopupController] LEAGUE IS EXPIRED, FETCH EVENTS IMMEDIATELY");
  _events->FetchEventsImmediately();
}

void LeaguePopupController::OnPanelConfigured(BaseLeaderboardPanelType panel) {
  if (panel == BaseLeaderboardPanelType::Result) _analytics->LogLeagueResultPanelsShown();
  if (panel == BaseLeaderboardPanelType::Intro) _analytics->LogIntroShown();
}

void LeaguePopupController::OnPlayButtonClicked() {
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->OnPlayButtonClicked();
  }
}

Task<std::vector<LeagueLeaderboardData>> LeaguePopupController::FetchLeaderBoard() {
  co_await _network->TrySyncData();
  co_await _network->FetchLeaderBoard();
  // Whatever the model holds, fetched or not.
  co_return GetLeaderBoardData();
}

std::vector<LeagueLeaderboardData> LeaguePopupController::GetLeaderBoardData() const {
  std::vector<LeagueLeaderboardData> rows;
  const LeagueLeaderBoardModel& group = _league->leaderBoard;
  for (const LeagueLeaderBoardRankModel& entry : group.rankList) {
    rows.push_back({.updateCup = true,
                    .isMyUser = entry.userId == _player->Id(),
                    .rank = entry.rank,
                    .score = entry.score,
                    .tierUpLimit = group.tierUpLimit,
                    .tierDownLimit = group.tierDownLimit,
                    .avatarId = entry.avatarId,
                    .bundleId = entry.bundleId,
                    .name = entry.name,
                    .fbImageUrl = entry.fbImageUrl,
                    .currentTier = _league->myTier,
                    .chest = entry.reward});
  }
  return rows;
}

Task<bool> LeaguePopupController::HasConnection() {
  if (_networkChecker->IsConnected()) co_return true;
  const Task<> noNetwork = _badNetwork->ShowNoNetwork(false);
  co_await OnDismissClick(false);
  co_await noNetwork;
  co_return false;
}

Task<std::optional<Shop::RewardList>> LeaguePopupController::RequestClaimAndExit() {
  const LeagueClaimOutcome outcome = co_await _network->ClaimAndExitRequest([this] { _analytics->OnLeagueClaim(); });
  // A claim that failed or found no reply in time is nothing, not a grant of nothing: the result stays to be claimed.
  if (!outcome.IsGranted()) co_return std::nullopt;
  _cardAnalytics->LogPossibleCardPackWin(outcome.rewards, "league");
  co_return outcome.rewards;
}

Task<> LeaguePopupController::OnChestRewardClaimed(Shop::ChestAnimationData data,
                                                   std::function<void()> onChestRewardAnimStarted) {
  co_await _chests->Init(data);
  const Task<> chest = _chests->Play(data, ChestSortingGroup, false);
  if (onChestRewardAnimStarted) onChestRewardAnimStarted();
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->WillClaimReward();
  }
  co_await Delay(PopupHideDelay);
  if (const Ref<BaseLeaguePopup> popup = _popup.Lock()) co_await popup->Hide();
  co_await chest;
  co_await OnDismissClick(false);
}

}  // namespace Kelvo::Lumora::League
