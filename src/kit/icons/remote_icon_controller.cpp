/*
 * Ties an event's state to its icon in the columns. Activating loads the view if there is none,
 * gives it its data and this controller as delegate, and registers it with the main icon
 * controller; deactivating cancels a load and gives the view up. `_cts` and
 * `_isStillInstantiating` keep loads from overlapping or finishing late. `Init` must come first,
 * since loading uses its asset key and data.
 */
#include "kit/icons/remote_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "ui/assets/remote_assets.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::MainScene {

void RemoteIconController::Initialize() {
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, &RemoteIconController::OnConnectionStatusChanged);
}

void RemoteIconController::Dispose() {
  // Taps and timer expiries of an icon that is still on screen then no longer reach this
  // controller.
  if (_view) _view->ForgetDelegate();
}

void RemoteIconController::Init(IconData iconData, std::string assetKey) {
  _iconData = std::move(iconData);
  _assetKey = std::move(assetKey);
}

Task<> RemoteIconController::SetActive(bool isActive, bool autoUpdateAllIcons) {
  KelvoLogger::Info("[Icon] - ({0}), SetActivate: {1}, autoUpdateAllIcons: {2}", _assetKey, BoolText(isActive),
                    BoolText(autoUpdateAllIcons));
  if (!isActive) {
    Deactivate();
  } else if (_isStillInstantiating) {
    KelvoLogger::Info("[Icon] - ({}), is still instantiating", _assetKey);
    co_return;
  } else {
    // A cancelled load ends here and leaves `_isActive` to the call that cancelled it. A load that
    // merely yields no view goes on, and since `_view` stays empty the next activation loads
    // again.
    if (!_view && !co_await InstantiateIconView()) co_return;
    if (_view) _mainIconController->ActivateIcon(*_view.Lock());
  }
  _isActive = isActive;
  // Without the update, the change waits for the next `UpdateIcons`, whoever calls it.
  if (!autoUpdateAllIcons) co_return;
  KelvoLogger::Info("[Icon] - Call Update positions from: {}", _assetKey);
  _mainIconController->UpdateIcons();
}

void RemoteIconController::Deactivate() {
  // An icon that is still loading must not appear after its event has ended.
  _cts.Cancel();
  _isStillInstantiating = false;
  if (!_view) return;
  _mainIconController->DeactivateIcon(*_view.Lock());
  // Forgotten at once, though the icon has yet to slide out, so a new activation makes a fresh
  // view.
  _view = {};
  KelvoLogger::Info("[Icon] - ({}), Deactivated iconViewBase null now", _assetKey);
}

Task<bool> RemoteIconController::InstantiateIconView() {
  const CancellationToken token = _cts.Renew();
  _isStillInstantiating = true;
  const Finally allowNext([&] {
    // After a cancellation the flag may already belong to a newer load, which this one must not
    // mark as finished.
    if (!token.IsCancelled()) _isStillInstantiating = false;
  });
  const Ref<IconViewBase> view = co_await _mainIconController->InstantiateIconView(_assetKey, token);
  KelvoLogger::Info("[Icon] - ({0}), instantiation Finished: isSuccess {1}", _assetKey, BoolText(bool(view)));
  if (token.IsCancelled()) co_return false;
  _view = view;
  // Must precede `ActivateIcon`, so that the icon has its side and priority when the columns get
  // it.
  if (view) view->Init(_iconData, this);
  co_return true;
}

void RemoteIconController::UpdateExpireDate(DateTime expireDate) {
  if (_view) _view->UpdateTimer(expireDate);
}

bool RemoteIconController::IsAssetReady() const {
  return Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, _assetKey, /*log=*/true);
}

Task<> RemoteIconController::Cache() {
  if (Services::RemoteAssetHelpers::IsValid(*this, _assetKey)) co_await Services::DownloadRemoteAsset(*this, _assetKey);
}

Task<> RemoteIconController::OnIconClicked() {
  KelvoLogger::Info("[Icon] Did Clicked: {}", _assetKey);
  _mainAudioController->PlayButtonClick();
  return {};
}

void RemoteIconController::OnIconWillShow() { KelvoLogger::Debug("[Icon] Will shown: {}", _assetKey); }

void RemoteIconController::OnIconDidShow() { KelvoLogger::Info("[Icon] Did shown: {}", _assetKey); }

void RemoteIconController::OnIconWillHide() { KelvoLogger::Debug("[Icon] Will hide: {}", _assetKey); }

void RemoteIconController::OnIconDidHide() { KelvoLogger::Info("[Icon] Did hide: {}", _assetKey); }

void RemoteIconController::OnIconTimerExpired() {
  KelvoLogger::Info("[Icon] Did Timer expired: {}", _assetKey);
  // Only the icon goes: `_isActive` keeps its value until the next `SetActive`.
  if (_view) _mainIconController->DeactivateIcon(*_view.Lock());
}

Task<> RemoteIconController::ShowNoConnectionPopup() {
  return _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/false);
}

}  // namespace Kelvo::Lumora::MainScene
