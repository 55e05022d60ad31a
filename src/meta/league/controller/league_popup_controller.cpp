/*
 * Runs one league popup from queueing to dismissal and answers its requests in between. Show spans
 * that whole life in a single coroutine, while the popup calls back through the delegate interface
 * for rows, the connection check, the claim and the chest. The handlers reach the popup through
 * the weak `_popup`, which Show fills once the queue hands the popup over, so they have to cope
 * with it being empty. The shared base reaches the model and the network through virtuals; the
 * tiered league at the end supplies them and adds its tier to the rows.
 */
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

bool BaseLeaguePopupController::IsValid() const {
  const BaseLeagueModel& league = Model();
  return _queue->CurrentContextType() == App::QueueContexts::Town && (league.HasClaimable() || !league.IsExpired());
}

Task<> BaseLeaguePopupController::Show() {
  // The check is handed over as a callback, so it reads the league and the queue's context
  // whenever the task asks, not as they are now.
  const Ref<App::PopupTask> task = MakePopupTask([this] { return IsValid(); });
  _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  // Told before the first wait in this coroutine, so the main controller can already refuse a
  // second popup while this one is still queued.
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->LeaguePopupDidEnqueued();
  }
  if (const Ref<BaseLeaguePopup> popup = co_await task->GetPopup<BaseLeaguePopup>()) {
    // Held weakly: the handlers below lock it on each use and do nothing to a popup that has gone.
    _popup = popup.Get();
    popup->SetDelegate(this);
    co_await popup->GetDismissAwaiter();
    // The reward can outlast the popup, so the delegate hears of the hiding only after both have
    // ended.
    co_await popup->GetRewardAnimationAwaiter();
  } else {
    // IsValid is evaluated afresh for the log and may differ from what the task saw.
    KelvoLogger::Info("[LeaguePopupController] Can not show league popup. IsValid:{0}", IsValid());
  }
  // Reached on both branches. A popup that was never shown must report its hiding too, or the flag
  // set on enqueueing would stay up and block later ones.
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->LeaguePopupDidHide();
  }
}

// Does nothing when no popup is held, so Hide, the lost connection and the end of a chest can all
// call it without checking first.
Task<> BaseLeaguePopupController::OnDismissClick(bool playSound) {
  const Ref<BaseLeaguePopup> popup = _popup.Lock();
  if (!popup) co_return;
  (void)playSound;
  co_await popup->Dismiss();
  _popup = nullptr;
}

void BaseLeaguePopupController::OnTimerExpired() {
  KelvoLogger::Info("[LeaguePopupController] LEAGUE IS EXPIRED, FETCH EVENTS IMMEDIATELY");
  _events->FetchEventsImmediately();
}

void BaseLeaguePopupController::OnPanelConfigured(BaseLeaderboardPanelType panel) {
  if (panel == BaseLeaderboardPanelType::Result) LogResultShown();
  if (panel == BaseLeaderboardPanelType::Intro) LogIntroShown();
}

void BaseLeaguePopupController::OnPlayButtonClicked() {
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->OnPlayButtonClicked();
  }
}

// The player's own score is synced before the ranking is fetched, so that the rows can count
// points not sent until now.
Task<std::vector<LeagueLeaderboardData>> BaseLeaguePopupController::FetchLeaderBoard() {
  co_await Network().TrySyncData();
  co_await Network().FetchLeaderBoard();
  // Whatever the model holds, fetched or not.
  co_return GetLeaderBoardData();
}

LeagueLeaderboardData BaseLeaguePopupController::Row(const LeagueLeaderBoardRankModel& entry, bool isMyUser) const {
  return {.isMyUser = isMyUser,
          .rank = entry.rank,
          .score = entry.score,
          .avatarId = entry.avatarId,
          .bundleId = entry.bundleId,
          .name = entry.name,
          .fbImageUrl = entry.fbImageUrl,
          .chest = entry.reward};
}

std::vector<LeagueLeaderboardData> BaseLeaguePopupController::GetLeaderBoardData() const {
  std::vector<LeagueLeaderboardData> rows;
  for (const LeagueLeaderBoardRankModel& entry : Model().leaderBoard.rankList) {
    // Row is virtual, so this loop also builds the tiered league's rows. An empty ranking gives an
    // empty list.
    rows.push_back(Row(entry, entry.userId == _player->Id()));
  }
  return rows;
}

Task<bool> BaseLeaguePopupController::HasConnection() {
  if (_networkChecker->IsConnected()) co_return true;
  // The notice is requested before the league popup is dismissed but awaited after it, so the
  // caller gets its false only once both are done.
  const Task<> noNetwork = _badNetwork->ShowNoNetwork(false);
  co_await OnDismissClick(false);
  co_await noNetwork;
  co_return false;
}

Task<std::optional<Shop::RewardList>> BaseLeaguePopupController::RequestClaimAndExit() {
  // The claim is logged through a callback given to the request, not after it returns, because the
  // report needs the league as it was before the player left it.
  const LeagueClaimOutcome outcome = co_await Network().ClaimAndExitRequest([this] { LogClaim(); });
  // A claim that failed or found no reply in time is nothing, not a grant of nothing: the result stays to be claimed.
  if (!outcome.IsGranted()) co_return std::nullopt;
  _cardAnalytics->LogPossibleCardPackWin(outcome.rewards, CardPackSource());
  co_return outcome.rewards;
}

Task<> BaseLeaguePopupController::OnChestRewardClaimed(Shop::ChestAnimationData data,
                                                       std::function<void()> onChestRewardAnimStarted) {
  co_await _chests->Init(data);
  const Task<> chest = _chests->Play(data, ChestSortingGroup, false);
  if (onChestRewardAnimStarted) onChestRewardAnimStarted();
  TellWillClaimReward();
  co_await Delay(PopupHideDelay);
  // Locked only after the delay, since the popup may have gone in the meantime.
  if (const Ref<BaseLeaguePopup> popup = _popup.Lock()) co_await popup->Hide();
  co_await chest;
  co_await OnDismissClick(false);
}

void BaseLeaguePopupController::TellWillClaimReward() {
  if (const Ref<ILeaguePopupControllerDelegate> controllerDelegate = _delegate.Lock()) {
    controllerDelegate->WillClaimReward();
  }
}

BaseLeagueModel& LeaguePopupController::Model() const { return *_league; }

Ref<App::PopupTask> LeaguePopupController::MakePopupTask(std::function<bool()> condition) const {
  return Make<App::ConditionalPopupTask>(std::move(condition), Popups::PopupType::LeaguePopup, LeaguePopupData());
}

void LeaguePopupController::LogIntroShown() { _analytics->LogIntroShown(); }

void LeaguePopupController::LogResultShown() { _analytics->LogLeagueResultPanelsShown(); }

void LeaguePopupController::LogClaim() { _analytics->OnLeagueClaim(); }

LeagueLeaderboardData LeaguePopupController::Row(const LeagueLeaderBoardRankModel& entry, bool isMyUser) const {
  // The limits and the tier are the same on each row: they belong to the board and to the player,
  // not to the entry.
  LeagueLeaderboardData row = BaseLeaguePopupController::Row(entry, isMyUser);
  row.updateCup = true;
  row.tierUpLimit = _league->leaderBoard.tierUpLimit;
  row.tierDownLimit = _league->leaderBoard.tierDownLimit;
  row.currentTier = _league->myTier;
  return row;
}

}  // namespace Kelvo::Lumora::League
