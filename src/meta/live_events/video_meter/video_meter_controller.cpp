/*
 * Event state arrives through the interactor, which fills the shared model before OnEventResponse
 * settles an unanswered watch, readies the assets, refreshes the icon and perhaps opens the popup.
 * ShowInternal then owns the popup's life, and a tap on its watch button leads through
 * ExecuteAdTask to ProcessAdWatchResponse. Rewards pass from the model's claimable list to
 * _paidRewards as they are paid, and from there to the particles. Many steps are coroutines during
 * which the popup can be dismissed, so they ask Popup() again after a wait instead of relying on
 * the earlier answer.
 */
#include "meta/live_events/video_meter/video_meter_controller.h"

#include "analytics/i_popup_analytics.h"
#include "app/player/i_player_reward_applier.h"
#include "app/player/i_player_sync_controller.h"
#include "app/player/player_model.h"
#include "app/startup/language_model.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_tasks.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/popups/popup_type.h"
#include "kit/popups/queue_contexts.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/live_events/video_meter/video_meter_interactor.h"
#include "protocol/commands/video_meter_timeout_web_command.h"
#include "ui/assets/remote_assets.h"
#include "ui/popups/i_popup_canvas.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

using Services::AdMonetizationConstants::Rewarded;
using Services::AdMonetizationConstants::VideoMeter;

// Used when the popup opens and for the last progress shown before it closes at the limit; the
// answer to a watch moves the bar with no delay.
constexpr float OpeningProgressDelay = 0.35f;
constexpr float PauseBeforeParticles = 0.5f;

}  // namespace

void VideoMeterIconController::Initialize() {
  RemoteIconController::Initialize();
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Left,
        .activeInScene = {"Town"},
        .expireDate = _model->endDate},
       AssetKey);
}

// OnClicked is what makes VideoMeterController open the popup, so an offline tap ends at the
// connection notice and the meter stays closed.
Task<> VideoMeterIconController::OnIconClicked() {
  if (!_networkChecker->IsConnected()) {
    co_await ShowNoConnectionPopup();
    co_return;
  }
  co_await RemoteIconController::OnIconClicked();
  OnClicked.Raise();
}

void VideoMeterIconController::OnIconDidShow() {
  RemoteIconController::OnIconDidShow();
  UpdateViewWithAnim().RunSilent();
}

// The icon is hidden whether or not the request goes out; SendEventFinishRequest skips it when
// offline.
void VideoMeterIconController::OnIconTimerExpired() {
  SendEventFinishRequest();
  SetActive(false, true).RunSilent();
}

void VideoMeterIconController::OnConnectionStatusChanged(NetworkStatus status) {
  if (auto* view = View()) view->OnConnectionStatusChanged(status == NetworkStatus::Connected);
}

// The icon needs an event that can show, a watch count below the limit, and downloaded assets. The
// first two are asked anew on each call.
bool VideoMeterIconController::CanShowIcon() {
  const bool eventReady = _model->CanShow();
  KelvoLogger::Info("[VideoMeter][icon] eventReady: {0}", BoolText(eventReady));
  if (!eventReady || _model->HasReachedLimit()) {
    KelvoLogger::Info("[VideoMeter][icon] Cant show icon because claimed all");
    return false;
  }
  // Once the assets have been found, the flag stays set and the lookup is not repeated.
  if (!_assetsReady)
    _assetsReady = Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, VideoMeterAssetLabel);
  if (!_assetsReady) KelvoLogger::Info("[VideoMeter][icon] Assets are not ready");
  return _assetsReady;
}

// The icon is switched on or off before it is drawn, and Icon() can still be null afterwards,
// hence the check before the countdown is set.
Task<> VideoMeterIconController::Update() {
  co_await SetActive(CanShowIcon(), true);
  if (IVideoMeterIcon* icon = Icon()) icon->UpdateCountdownTimer(_model->endDate);
  UpdateViewWithoutAnim();
}

bool VideoMeterIconController::IsViewUpdateRequired() const {
  const IVideoMeterIcon* icon = Icon();
  return icon && _cachedProgress >= icon->ViewProgress();
}

void VideoMeterIconController::UpdateViewWithoutAnim() {
  // This check also covers a missing icon, which is why Icon() is used below without another test.
  if (!IsViewUpdateRequired()) return;
  if (auto* view = View()) view->OnConnectionStatusChanged(_networkChecker->IsConnected());
  Icon()->SetFillAmount(float(_cachedProgress), float(_model->maxWatchCount));
  Icon()->SetProgressText(_cachedProgress, _model->maxWatchCount);
  _cachedProgress = _model->watchCount;
}

// A hidden icon is left alone, and so is its _cachedProgress; OnIconDidShow runs the animation
// when it next appears.
void VideoMeterIconController::UpdateViewWithAnimIfVisible() {
  if (const auto* view = View(); view && view->GetNode().IsActive()) UpdateViewWithAnim().RunSilent();
}

Task<> VideoMeterIconController::UpdateViewWithAnim() {
  // The animation runs from _cachedProgress to the model's count. A cached value already at the
  // maximum has nowhere further to go, so it is not animated.
  if (IsViewUpdateRequired() && _cachedProgress != _model->maxWatchCount) {
    co_await Icon()->UpdateProgress(_model->watchCount, _model->maxWatchCount, _cachedProgress);
  }
  // Caught up even when nothing was animated, so that the next animation starts from the current
  // count.
  _cachedProgress = _model->watchCount;
}

void VideoMeterIconController::SendEventFinishRequest() {
  // The order matters: when offline, the test ends before the exchange, so the flag stays clear
  // and a later call can still send. Once a request has gone out, further calls do nothing.
  if (!_networkChecker->IsConnected() || std::exchange(_eventFinishRequested, true)) return;
  _videoMeterEventFinishCommand->Send().RunSilent();
}

void VideoMeterController::Log(std::string_view message) { KelvoLogger::Info("[VideoMeterController] {0}", message); }

void VideoMeterController::Initialize() {
  // The meter opens by itself, with more new words than its first frame could draw.
  _glyphs->DrawAheadTerms({"Popup/video_meter_title", "Popup/video_meter_info", "Popup/watch", "Popup/free",
                           "Popup/ad_loading", "Popup/next_ad"});
  // The sync and connection handlers unsubscribe themselves on their first call, so each of them
  // starts at most one fetch per subscription. OnLevelCompleted is what arms the sync handler
  // again.
  _playerSyncController->OnPlayerSyncSuccess.Subscribe(this, &VideoMeterController::OnPlayerSyncSuccess);
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, &VideoMeterController::OnConnectionStatusChanged);
  _iconController->OnClicked.Subscribe(this, [this] { OnIconClicked().RunSilent(); });
  _videoMeterWatchTask->LateReportTaken.Subscribe(this, &VideoMeterController::OnLateReportTaken);
}

// Some of these subscriptions may have been dropped already by their own handlers or by
// DismissPopup, so this relies on Unsubscribe accepting a listener that is not there.
void VideoMeterController::Dispose() {
  _playerSyncController->OnPlayerSyncSuccess.Unsubscribe(this);
  _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
  _iconController->OnClicked.Unsubscribe(this);
  _videoMeterWatchTask->LateReportTaken.Unsubscribe(this);
  UnsubscribeAdEvents();
}

// Only the first change of status is acted on. If it is a loss of connection, the saved state is
// loaded; if the game came online, the fetch is left to the player sync.
void VideoMeterController::OnConnectionStatusChanged(NetworkStatus status) {
  _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
  if (status != NetworkStatus::Connected) FetchEvent(true);
}

void VideoMeterController::OnPlayerSyncSuccess() {
  _playerSyncController->OnPlayerSyncSuccess.Unsubscribe(this);
  FetchEvent(false);
}

void VideoMeterController::OnLevelCompleted() {
  // At the ad milestones the server may have changed its mind about the meter.
  if (!_adMonModel->HasReachedToALevelMilestone(_playerModel->NextLevel() + 1)) return;
  // Removed before it is added, because the handler from an earlier subscription may still be
  // waiting and would otherwise be there twice.
  _playerSyncController->OnPlayerSyncSuccess.Unsubscribe(this);
  _playerSyncController->OnPlayerSyncSuccess.Subscribe(this, &VideoMeterController::OnPlayerSyncSuccess);
}

void VideoMeterController::FetchEvent(bool readCache) {
  Log(fmt::format("fetching VideoMeter state readCache {0}", BoolText(readCache)));
  // No failure handler is passed, so a failed fetch does not reach OnEventResponse and the icon is
  // not refreshed here.
  _interactor->FetchEventState(readCache, [this, readCache] { OnEventResponse(!readCache).RunSilent(); }, nullptr);
}

void VideoMeterController::CheckAssets() {
  if (!_assetsReady)
    _assetsReady = Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, VideoMeterAssetLabel);
}

Task<> VideoMeterController::OnEventResponse(bool fromServer) {
  // Runs before the counts are copied and the popup can open, while the model holds the server's
  // fresh answer to compare with the mark of the unanswered watch.
  if (fromServer) PayUnansweredWatch();
  // With the cached count equal to the model's, a popup opened from here shows the progress as it
  // stands instead of animating old watches.
  _cachedWatchCount = _model->watchCount;
  CheckAssets();
  KelvoLogger::Info("[VideoMeter] canShow {0} isAssetReady: {1} model {2}", BoolText(_model->CanShow()),
                    BoolText(_assetsReady), _model->ToString());
  if (_model->CanShow() && !_assetsReady && Services::RemoteAssetHelpers::IsValid(*this, VideoMeterAssetLabel)) {
    co_await Services::DownloadRemoteAsset(*this, VideoMeterAssetLabel);
  }
  // Asked again because the download may just have finished. If the assets are still absent,
  // _assetsReady stays false, and both the icon and TryToShow hold back.
  CheckAssets();
  co_await _iconController->Update();
  _iconController->UpdateCachedWatchCount(_model->watchCount);
  TryToShow();
}

void VideoMeterController::TryToShow() {
  if (!_interactor->IsNewEvent() || !_model->IsEventActive() || !_assetsReady) return;
  // Must come after IsNewEvent and before ShowInternal: ShowInternal saves the event's end, after
  // which the event is no longer new, and it logs the popup with this id. The id therefore rises
  // when an event opens by itself, not on taps of the icon.
  _interactor->SetTrackingId();
  ShowInternal().RunSilent();
}

bool VideoMeterController::CanShow() const { return _model->CanShow() && _assetsReady; }

Task<> VideoMeterController::OnIconClicked() {
  if (!CanShow()) co_return;
  // ShowInternal normally returns only once the popup is dismissed, so what is awaited next are
  // the reward flights still in the air after it has closed.
  co_await ShowInternal();
  if (!_rewardParticleTask.empty()) co_await WhenAll(_rewardParticleTask);
}

VideoMeterPopupData VideoMeterController::GetWatchData() const {
  VideoMeterPopupData data;
  data.phases = _model->phases;
  // Readiness is a snapshot taken at this moment; later changes reach the open popup through
  // OnAdLoadStart and OnAdReady.
  data.isAdReady = _adMonetizationController->IsRewardedAdReady();
  data.newWatchCount = _newWatchCount;
  data.cachedWatchedVideosCount = _cachedWatchCount;
  data.endDate = _model->endDate;
  data.animateAdLoadingWaveText = _languageModel->CurrentLanguage() != App::PMLanguage::Japanese;
  return data;
}

// Opens the popup through the town's queue, reports a granted ad if one is left over, then allows
// watching and waits for the dismissal. The watch button stays blocked until the leftover ad has
// been dealt with, so two reports cannot overlap.
Task<> VideoMeterController::ShowInternal() {
  _interactor->SaveEventShowDate();
  _newWatchCount = _model->watchCount;
  _popupData = GetWatchData();
  _canClickWatchButton = false;
  // The queue may reach this task much later, so the condition reads the model when it is called
  // instead of keeping today's answer.
  const auto task = Make<App::ConditionalPopupTask>([this] { return _model->IsEventActive(); },
                                                    Popups::PopupType::VideoMeterPopup, _popupData);
  _queueController->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  const Ref<IVideoMeterPopup> popup = co_await task->GetPopup<IVideoMeterPopup>();
  _popup = popup;
  SubscribeAdEvents();
  _popupData.isAdReady = _adMonetizationController->IsRewardedAdReady();
  if (!popup) co_return;
  popup->SetLoadingState(!_adMonetizationController->IsRewardedAdReady(), _newWatchCount == 0);
  _popupAnalytics->LogVideoMeterPopup("open", _newWatchCount, _model->phases, _interactor->GetEventTrackingId());
  popup->SetDelegate(Weak<IVideoMeterPopupDelegate>(this));

  if (_adMonetizationController->IsGrantedRewardedAd(VideoMeter)) {
    // A watch whose report did not go through before is reported now, without a new ad.
    popup->ShowLoadingView(true);
    // Four callbacks lead to this one result. The task itself runs unawaited, and this coroutine
    // continues as soon as one of them resolves it.
    const Completion<bool> consumed;
    const Services::ShowAndConsumeRewardedAdCallbacks callbacks{
        .grantedRewardConsumeSuccess = [consumed] { consumed.Resolve(true); },
        .grantedRewardConsumeFail = [consumed] { consumed.Resolve(false); },
        .showRewardedAdNotReady = [consumed] { consumed.Resolve(false); },
        .consumeRewardFail = [consumed] { consumed.Resolve(false); }};
    Make<Services::ShowAndConsumeRewardedAdTask>(VideoMeter, _videoMeterWatchTask.Get(), callbacks)
        ->Execute()
        .RunSilent();
    if (!co_await consumed) {
      Log("Couldn't consume Granted reward");
      co_await DismissPopup();
      co_return;
    }
    // The report has refreshed the model by now, so the icon and _newWatchCount are brought up to
    // it before any reward is shown.
    co_await UpdateIcon();
    _newWatchCount = _model->watchCount;
    if (!_model->claimableRewards.empty()) {
      co_await HandleUnclaimedRewardsAndShowParticle(/*applyReward=*/true);
      // At the limit there is nothing left to watch: the bar runs to its end, the popup closes,
      // and the watch button is not enabled again.
      if (_model->HasReachedLimit()) {
        if (const auto open = Popup()) {
          open->SetNewWatchCount(_newWatchCount);
          co_await open->PlayProgressAnimation(OpeningProgressDelay);
        }
        co_await DismissPopup();
        co_return;
      }
    }
    if (const auto open = Popup()) {
      // The popup was filled before the report, so it gets fresh data before the loading view is
      // lifted.
      open->SetData(GetWatchData());
      open->ShowLoadingView(false);
    }
  }
  _canClickWatchButton = true;
  // Not awaited, so that the wait for the dismissal below begins at once and the player can close
  // the popup while the bar moves.
  PlayProgressAnimation(OpeningProgressDelay, /*updateCachedCount=*/true).RunSilent();
  if (const auto open = Popup()) co_await open->GetDismissAwaiter();
}

Task<> VideoMeterController::PlayProgressAnimation(float delay, bool updateCachedCount) {
  if (const auto popup = Popup()) co_await popup->PlayProgressAnimation(delay);
  // Set only after the animation has ended, because until then the old count is where the bar
  // starts. DidReachMaxWatch reads this count, so it must be asked after this step.
  if (updateCachedCount) _cachedWatchCount = _newWatchCount;
}

void VideoMeterController::OnWatchClicked() {
  // The first flag covers the popup's opening, the second an ad already under way; either one
  // drops the tap.
  if (!_canClickWatchButton || _isWatching) {
    Log("[OnWatchClicked] but _canClickWatchButton is false");
    return;
  }
  Log("[OnWatchClicked]");
  ExecuteAdTask().RunSilent();
}

Task<> VideoMeterController::ExecuteAdTask() {
  const auto popup = Popup();
  if (!popup) co_return;
  if (!_networkChecker->IsConnected()) {
    co_await popup->Hide();
    co_await _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/true);
    // The popup may have been dismissed while the notice was up. If it is still there, its button
    // is enabled again and the player can retry.
    if (const auto again = Popup()) {
      again->SetButtonInteraction(true);
      co_await again->Show();
    }
    co_return;
  }
  _isWatching = true;
  // Clears the flag however the coroutine ends, including by an exception; otherwise the watch
  // button would stay dead.
  const Finally done([this] { _isWatching = false; });
  // Ad events stop changing the loading text during the watch. They may do so again once content
  // returns after a payout, or when DismissPopup runs.
  _canUpdateLoadingText = false;
  popup->HideDismissButton();
  // A starting value only: a successful report overwrites it, and the success callback reads it
  // when called, not now.
  _videoMeterWatchTask->watchCount = _model->watchCount;
  const auto callbacks =
      Services::WatchCallbacks([this] { ProcessAdWatchResponse(_videoMeterWatchTask->watchCount).RunSilent(); },
                               [this](const char* reason) { OnAdWatchFail(reason); });
  co_await Make<Services::ShowAndConsumeRewardedAdTask>(VideoMeter, _videoMeterWatchTask.Get(), callbacks)->Execute();
}

// A report that merely ran out of time also ends here. If its answer still comes,
// OnLateReportTaken settles the rewards without the popup.
void VideoMeterController::OnAdWatchFail(std::string_view reason) {
  Log(fmt::format("OnAdWatchFail {0}", reason));
  DismissPopup().RunSilent();
}

// Takes one of three ways: no popup, so pay and refresh the icon; no checkpoint reached, so just
// move the bar; or rewards, which are paid, shown and followed either by closing at the limit or
// by a return to the content.
Task<> VideoMeterController::ProcessAdWatchResponse(int newWatchCount) {
  const auto popup = Popup();
  if (!popup) {
    // The prizes of a watch whose popup has gone are paid all the same.
    ApplyRewards();
    co_await _iconController->Update();
    _iconController->UpdateViewWithAnimIfVisible();
    co_return;
  }
  _newWatchCount = newWatchCount;
  popup->SetNewWatchCount(_newWatchCount);
  if (_model->claimableRewards.empty()) {
    popup->ShowDismissButton();
    co_await PlayProgressAnimation(0, /*updateCachedCount=*/true);
    if (const auto open = Popup()) open->SetLoadingState(false, _newWatchCount == 0);
    _iconController->UpdateViewWithAnimIfVisible();
    co_return;
  }
  Log("Claim Success");
  _popupAnalytics->LogVideoMeterPopup("success", _newWatchCount, _model->phases, _interactor->GetEventTrackingId());
  // Paid before anything moves, so that closing the popup or the game cannot lose them.
  ApplyRewards();
  co_await PlayProgressAnimation(0, /*updateCachedCount=*/true);
  _iconController->UpdateViewWithAnimIfVisible();
  if (DidReachMaxWatch()) {
    Log("DidReachMaxWatch");
    // The rewards were paid above, so false skips the payment and leaves the pause and the
    // particles.
    co_await HandleUnclaimedRewardsAndShowParticle(/*applyReward=*/false);
    co_await DismissPopup();
    co_await _iconController->Update();
    co_return;
  }
  co_await HideViewContentAndCreateRewardParticles();
  if (!_rewardParticleTask.empty()) co_await WhenAll(_rewardParticleTask);
  // The event may have ended while the rewards flew, so whether the meter can show is asked again.
  if (CanShow()) {
    if (const auto open = Popup()) open->SetLoadingState(!_adMonetizationController->IsRewardedAdReady(), false);
    _canUpdateLoadingText = true;
    co_await ShowViewContent();
  }
  co_await _iconController->Update();
}

// The server counted a watch whose answer never arrived, as when the game was killed while it came: the checkpoints
// that the count passed are paid now. Only the server's own count tells, so a cached state waits for it.
void VideoMeterController::OnLateReportTaken() {
  // The popup has given the watch up as failed, but the server has counted its ad: it must not be reported again.
  Log("a late report was taken");
  // Drops the granted ad, which ShowInternal would otherwise find and report once more when the
  // popup opens.
  _adMonetizationController->ConsumeRewardedAd(VideoMeter);
  _persistence->Persist();
  ProcessAdWatchResponse(_model->watchCount).RunSilent();
  // Its progress is the player's already; the meter opens on it.
  _cachedWatchCount = _model->watchCount;
}

// Needs a model filled by the server. The mark is taken, not just read, so a second call finds
// nothing.
void VideoMeterController::PayUnansweredWatch() {
  const std::optional<int> countBefore = _interactor->TakeReportedWatch();
  if (!countBefore) return;
  // The server counted the ad that an earlier run reported and never heard back about; one that it did not count is
  // reported again as the popup opens.
  if (_model->watchCount > *countBefore) _adMonetizationController->ConsumeRewardedAd(VideoMeter);
  for (const IrregularProgressBarPhase& phase : _model->phases) {
    // The lower bound is excluded because a checkpoint at the old count belonged to an earlier
    // watch. With a count of 2 before, 3 now and checkpoints at 3 and 6, only the one at 3 is
    // paid.
    if (phase.maxCount > *countBefore && phase.maxCount <= _model->watchCount) {
      _model->claimableRewards.push_back(phase.reward);
    }
  }
  // With nothing to pay, the dropped mark and the used ad still have to be saved; otherwise
  // ApplyRewards does the saving.
  if (_model->claimableRewards.empty()) return _persistence->Persist();
  Log(fmt::format("the watch after {0} is paid", *countBefore));
  ApplyRewards();
  // Called directly because HideViewContentAndCreateRewardParticles returns early when there is no
  // popup, as is the case here.
  CreateRewardsParticleIfAvailable();
}

void VideoMeterController::ApplyRewards() {
  if (_model->claimableRewards.empty()) return;
  // Copied before ClaimedAllRewards empties the source; the steps below and the particles work
  // from this copy.
  _paidRewards = _model->claimableRewards;
  // Emptied as they are paid: a second watch must not pay them again.
  _model->ClaimedAllRewards();
  // Dropped before Persist, so that the payment and the missing mark are saved together. A mark
  // left behind would let the next run pay the same checkpoints again.
  _interactor->ClearReportedWatch();
  _playerRewardApplier->ApplyRewardsList(_paidRewards);
  _persistence->Persist();
  _cardCollectionAnalytics->LogPossibleCardPackWin(_paidRewards, Cards::PackWinLocation::VideoMeter);
  _popupAnalytics->EarnVirtualCurrency(_paidRewards, Analytics::EarnLocation::VideoMeter);
}

Task<> VideoMeterController::HandleUnclaimedRewardsAndShowParticle(bool applyReward) {
  if (applyReward) ApplyRewards();
  co_await Delay(PauseBeforeParticles);
  co_await HideViewContentAndCreateRewardParticles();
  if (!_rewardParticleTask.empty()) co_await WhenAll(_rewardParticleTask);
  co_await ShowViewContent();
}

Task<> VideoMeterController::HideViewContentAndCreateRewardParticles() {
  const auto popup = Popup();
  if (!popup) co_return;
  // ShowViewContent brings the overlay back, so a caller that goes on with the popup has to call
  // it afterwards.
  _canvasView->HideOverlayWithoutDisabling();
  co_await popup->HideContent();
  CreateRewardsParticleIfAvailable();
}

void VideoMeterController::CreateRewardsParticleIfAvailable() {
  // Finished flights of an earlier payout are dropped, so that callers wait only for the new ones.
  _rewardParticleTask.clear();
  // The flights take their own copy; the list is paid and emptied already.
  for (const Shop::RewardBaseModel& reward : std::exchange(_paidRewards, {})) {
    _rewardParticleTask.push_back(
        _rewardClaimController->PlayParticleAnimation({.reward = reward, .useDefaultPosition = true}));
  }
}

Task<> VideoMeterController::ShowViewContent() {
  const auto popup = Popup();
  if (!popup) co_return;
  popup->ShowDismissButton();
  _canvasView->ShowOverlay();
  co_await popup->ShowContent();
}

Task<> VideoMeterController::UpdateIcon() {
  // Set before Update, because the icon's plain redraw uses its cached count, not the model's.
  _iconController->UpdateCachedWatchCount(_model->watchCount);
  co_await _iconController->Update();
}

void VideoMeterController::OnDismissClicked() {
  Log("OnDismissClicked");
  DismissPopup().RunSilent();
}

// May be called twice, as by a tap and a failed ad: the second call finds _popup empty and stops.
Task<> VideoMeterController::DismissPopup() {
  UnsubscribeAdEvents();
  _canUpdateLoadingText = true;
  const auto popup = Popup();
  if (!popup) co_return;
  popup->KillAnimations();
  // Cleared before the wait for the closing, so that coroutines still running see at once that the
  // popup is gone.
  _popup = {};
  co_await popup->Dismiss();
}

void VideoMeterController::OnTimerComplete() {
  if (const auto popup = Popup()) popup->Dismiss().RunSilent();
}

void VideoMeterController::SubscribeAdEvents() {
  // Makes a repeated call harmless: reopening the popup does not leave two sets of handlers.
  UnsubscribeAdEvents();
  _adMonetizationController->AdDownloadReady.Subscribe(this, &VideoMeterController::OnAdReady);
  _adMonetizationController->AdDownloadFail.Subscribe(this, [this] { DismissPopup().RunSilent(); });
  _adMonetizationController->AdDownloadStarted.Subscribe(this, &VideoMeterController::OnAdLoadStart);
}

void VideoMeterController::UnsubscribeAdEvents() {
  _adMonetizationController->AdDownloadReady.Unsubscribe(this);
  _adMonetizationController->AdDownloadFail.Unsubscribe(this);
  _adMonetizationController->AdDownloadStarted.Unsubscribe(this);
}

void VideoMeterController::OnAdLoadStart(const Services::KelvoAdInfo& info) {
  const auto popup = Popup();
  if (popup && _canUpdateLoadingText && info.adType == Rewarded) {
    // Readiness is asked for, not assumed: a new download can start while another rewarded ad is
    // already available.
    popup->SetLoadingState(!_adMonetizationController->IsRewardedAdReady(), _newWatchCount == 0);
  }
}

void VideoMeterController::OnAdReady(const Services::KelvoAdInfo& info) {
  const auto popup = Popup();
  if (info.adType == Rewarded && popup && _canUpdateLoadingText) popup->SetLoadingState(false, _newWatchCount == 0);
}

}  // namespace Kelvo::Lumora::LiveEvents
