/*
 * Shows, refreshes and answers the duel's icon. Update asks CanShowIcon, which needs both an
 * active event and downloaded assets, then brings the view's timer and connection state up to
 * date. A click passes to DuelMainController, held weakly, unless the connection is down or the
 * event is over.
 */
#include "meta/duel/controller/duel_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/duel/controller/duel_main_controller.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_event_model.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Duel {
namespace {

constexpr float IconsSettleSeconds = 0.35f;

// The icon's countdown to the event's end.
class DuelIconView final : public MainScene::IconViewBase {};

const ViewRegistration<DuelIconView> Registration;

}  // namespace

void DuelIconController::Initialize() {
  RemoteIconController::Initialize();
  Init({.priority = MainScene::IconPriority::Normal,
        .side = MainScene::IconSide::Left,
        .expireDate = _event->eventEndDate},
       std::string(AssetKey));
}

bool DuelIconController::CanShowIcon() const {
  KelvoLogger::Info("[Duel][icon] eventReady: {0}", _event->IsEventActive());
  if (!_event->IsEventActive()) {
    KelvoLogger::Info("[Duel][icon] Cant show icon because event not active");
    return false;
  }
  const bool ready = Services::RemoteAssetHelpers::IsAssetDownloaded(*this, DuelConstants::AssetLabel);
  KelvoLogger::Info("[Duel][icon] is Asset ready = {0}", ready);
  return ready;
}

Task<> DuelIconController::Update() {
  const bool canShow = CanShowIcon();
  KelvoLogger::Info("[InstantDuel] [Icon] can show {0}", canShow);
  // The steps below read View(), so the icon's state is settled first; they also allow for there
  // being no view.
  co_await SetActive(canShow, true);
  if (canShow) {
    // The end date given at Initialize may have changed with a later event update.
    UpdateExpireDate(_event->eventEndDate);
    UpdateNetworkStatus();
  }
  if (MainScene::IconViewBase* view = View()) view->UpdateTimer(_event->eventEndDate);
}

void DuelIconController::OnConnectionStatusChanged(NetworkStatus status) {
  if (MainScene::IconViewBase* view = View()) view->OnConnectionStatusChanged(status == NetworkStatus::Connected);
}

void DuelIconController::UpdateNetworkStatus() { OnConnectionStatusChanged(_networkChecker->Status()); }

Task<> DuelIconController::OnIconClicked() {
  co_await RemoteIconController::OnIconClicked();
  if (_networkChecker->Status() != NetworkStatus::Connected) {
    KelvoLogger::Info("[Duel][icon] NO INTERNET CONNECTION, skipping...");
    co_await ShowNoConnectionPopup();
    co_return;
  }
  // A handled click lasts until the popup it queued is dismissed, and further clicks are ignored
  // until then. The flag is set after the connection check, so each offline click gets its
  // message, and Finally clears it also when an error ends the click.
  if (_iconClicked) co_return;
  _iconClicked = true;
  const Finally done([this] { _iconClicked = false; });
  if (!_event->IsEventActive()) {
    // The event ended while the icon was still up: remove it, then show the remaining icons again.
    co_await SetActive(false, true);
    co_await _iconsPanel->ShowAllIconsTask(IconsSettleSeconds);
  } else if (const Ref<DuelMainController> delegate = _delegate.Lock()) {
    co_await delegate->OnDuelIconClicked();
  }
}

}  // namespace Kelvo::Lumora::Duel
