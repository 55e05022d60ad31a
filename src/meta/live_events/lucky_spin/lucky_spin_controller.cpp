#include "meta/live_events/lucky_spin/lucky_spin_controller.h"

#include "app/player/i_player_sync_controller.h"
#include "app/player/player_model.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/store/i_purchase_service.h"
#include "meta/live_events/lucky_spin/lucky_spin_interactor.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "meta/live_events/lucky_spin/lucky_spin_popup_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::LiveEvents {

void LuckySpinIconController::Initialize() {
  RemoteIconController::Initialize();
  Init({.priority = MainScene::IconPriority::High,
        .side = MainScene::IconSide::Left,
        .activeInScene = {"Town"},
        .expireDate = _luckySpinModel->endDate},
       IconAssetKey);
}

Task<> LuckySpinIconController::ShowIcon() {
  co_await SetActive(true, true);
  UpdateExpireDate(_luckySpinModel->endDate);
  Log("ShowIcon");
}

void LuckySpinIconController::HideIcon() {
  Log("HideIcon");
  SetActive(false, true).RunSilent();
}

Task<> LuckySpinIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  LuckySpinIconClicked.Raise();
}

void LuckySpinIconController::OnIconTimerExpired() {
  RemoteIconController::OnIconTimerExpired();
  SetActive(false, true).RunSilent();
  Log("HideIcon");
}

void LuckySpinIconController::Log(std::string_view message) {
  KelvoLogger::Info("[LuckySpinIconController] {0}", message);
}

void LuckySpinController::Log(std::string_view message) { KelvoLogger::Info("[LuckySpinController] {0}", message); }

void LuckySpinController::Initialize() {
  // The wheel opens by itself first of all, a few frames after the town shows, with more new words than its first
  // frame could draw: they are drawn before the splash goes. Its round's state comes only after the start.
  _glyphs->DrawAheadForStart(LuckySpinPopupController::FirstFrameTerms);
  _playerSyncController->OnPlayerSyncSuccess.Subscribe(this, &LuckySpinController::OnPlayerSyncSuccess);
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, &LuckySpinController::OnConnectionStatusChanged);
  _luckySpinPopupController->SpinCompleted.Subscribe(this, &LuckySpinController::OnSpinCompleted);
  _luckySpinIconController->LuckySpinIconClicked.Subscribe(this, &LuckySpinController::OnIconClicked);
  _purchaseController->OnProductsFetched.Subscribe(this, &LuckySpinController::UpdateCost);
  _store->OnResult.Subscribe(this, &LuckySpinController::OnPurchaseResult);
}

void LuckySpinController::Dispose() {
  _playerSyncController->OnPlayerSyncSuccess.Unsubscribe(this);
  _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
  _luckySpinPopupController->SpinCompleted.Unsubscribe(this);
  _luckySpinIconController->LuckySpinIconClicked.Unsubscribe(this);
  _purchaseController->OnProductsFetched.Unsubscribe(this);
  _store->OnResult.Unsubscribe(this);
}

void LuckySpinController::OnPurchaseResult(const Services::PurchaseResult& result) {
  // A sale of this run goes on in the popup that started it; one that the store delivers again after a kill is paid
  // out here, or by the event's next state if that has not come yet.
  if (!_luckySpinPopupController->TakeBoughtSpin(result) || !result.isRetry) return;
  ClaimBoughtSpin().RunSilent();
}

Task<> LuckySpinController::ClaimBoughtSpin() {
  if (!co_await _luckySpinPopupController->ClaimUnfinishedSpin()) co_return;
  OnSpinCompleted();
}

void LuckySpinController::OnPlayerSyncSuccess() {
  _canSyncEvent = true;
  // A sync that left before the won level was counted does not tell the server of it.
  if (_playerModel->NextLevel() < _fetchFromLevel) return;
  _playerSyncController->OnPlayerSyncSuccess.Unsubscribe(this);
  ++_serverFetches;
  FetchEvent(false);
}

void LuckySpinController::OnLevelCompleted() {
  if (_serverFetches == 0 || _serverFetches >= MaxServerFetches || _luckySpinModel->IsEventActive()) return;
  const int reached = _playerModel->NextLevel() + 1;
  if (!_adMonModel->HasReachedToALevelMilestone(reached)) return;
  _fetchFromLevel = reached;
  Log("a milestone is reached, the state is fetched after the next sync");
  _playerSyncController->OnPlayerSyncSuccess.Unsubscribe(this);
  _playerSyncController->OnPlayerSyncSuccess.Subscribe(this, &LuckySpinController::OnPlayerSyncSuccess);
}

void LuckySpinController::OnConnectionStatusChanged(NetworkStatus status) {
  _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
  if (status != NetworkStatus::Connected) FetchEvent(true);
}

void LuckySpinController::FetchEvent(bool readCache) {
  Log(fmt::format("fetching LuckySpin state readCache {0}", BoolText(readCache)));
  _interactor->FetchEventState(
      readCache, [this] { OnEventResponse().RunSilent(); }, [] { Log("LuckySpin state fail"); });
}

Task<> LuckySpinController::OnEventResponse() {
  if (_luckySpinModel->shouldSyncAfterResponse) SyncSpinCount();
  // A spin that was paid for but not yet claimed when the game stopped is paid out now, also when its round has
  // ended since.
  const bool claimed = co_await _luckySpinPopupController->ClaimUnfinishedSpin();
  if (claimed) OnSpinCompleted();
  if (!_luckySpinModel->IsEventActive()) {
    // The spin's completion has cleared the cache and kept the count.
    if (claimed) co_return;
    Log("OnEventResponse Event not Active, cache is clearing");
    _interactor->ClearCache();
    co_return;
  }
  UpdateCost();
  const bool isReady = co_await IsAssetReady();
  if (!isReady || !_luckySpinModel->IsEventActive()) co_return;
  co_await _luckySpinIconController->ShowIcon();
  if (!_didShowPopupInSession) TryToShowPopup(true);
}

Task<bool> LuckySpinController::IsAssetReady() {
  if (!Services::RemoteAssetHelpers::IsValid(*this, AssetLabelKey)) {
    Log("Assets not valid");
    co_return false;
  }
  if (!Services::RemoteAssetHelpers::IsAssetDownloaded(*this, AssetLabelKey)) {
    co_await Services::DownloadRemoteAsset(*this, AssetLabelKey);
  }
  co_return Services::RemoteAssetHelpers::IsAssetDownloaded(*this, AssetLabelKey);
}

void LuckySpinController::TryToShowPopup(bool autoShow) {
  if (!_luckySpinModel->IsEventActive()) return;
  if (_luckySpinModel->CostAvailable()) {
    _didShowPopupInSession = true;
    _luckySpinPopupController->TryToShow().RunSilent();
  } else if (!autoShow) {
    Log("Cost not available");
    _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/false).RunSilent();
  }
}

void LuckySpinController::OnSpinCompleted() {
  if (!_luckySpinModel->IsEventActive()) {
    _luckySpinIconController->HideIcon();
    Log("OnSpinCompleted Event not Active, cache is clearing");
    _interactor->ClearCache();
  }
  // This stores the count again, so that the event's last spins stay spent.
  SyncSpinCount();
}

void LuckySpinController::SyncSpinCount() { _interactor->TryToSync(_canSyncEvent && _networkChecker->IsConnected()); }

void LuckySpinController::UpdateCost() {
  if (!_purchaseModel->IsInitialized()) return;
  _luckySpinModel->InitPurchaseCostModel(*_purchaseModel);
  _purchaseController->OnProductsFetched.Unsubscribe(this);
}

}  // namespace Kelvo::Lumora::LiveEvents
