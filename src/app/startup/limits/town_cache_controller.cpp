/*
 * Keeps a short run of towns on the device, starting at the player's own, and answers whether the
 * next one can be entered. Connection changes drive the downloads: coming online orders the
 * missing range and switches automatic downloading on, and any other status switches it off.
 * Building asks for the same range moved one town on. A town counts as present only when both its
 * view and its data are there.
 */
#include "app/startup/limits/town_cache_controller.h"

#include "app/player/limits/limit_model.h"
#include "app/services/assets/i_cache_manager.h"
#include "engine/assets/asset_store.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Player {
namespace {

// Counted beyond the starting town, so a run normally holds three towns.
constexpr int ToBeCachedTownCount = 2;

}  // namespace

void TownCacheController::Init() {
  _network->OnConnectionStatusChanged.Subscribe(this, &TownCacheController::OnConnectionStatusChanged);
}

Task<> TownCacheController::ShowNeedNetworkPopupOnInit() {
  KelvoLogger::Info("[TownCacheController] ShowNeedNetworkPopupOnInit");
  return ShowNeedNetworkPopup();
}

bool TownCacheController::IsTownDownloadCompleted(int townId) const {
  return _assets->IsPresent(Town::TownKey(townId)) && _assets->IsPresent(Town::TownDataKey(townId));
}

void TownCacheController::CheckLocal() const {
  // Both ends are held to the limit: at town 49 of 50 the loop covers 49 and 50 only.
  const int startId = std::min(_town->AssetId(), _limits->MaxTownId());
  for (int id = startId; id <= std::min(startId + ToBeCachedTownCount, _limits->MaxTownId()); ++id) {
    KelvoLogger::Info("[TownCacheController] town-{0}: {1}", id,
                      IsLocallyAvailable(id) ? "already downloaded!" : "is not downloaded yet!");
  }
}

// Judged by the player's current town and not by the argument: with a limit of 50, town 49 may go
// on and town 50 may not.
bool TownCacheController::IsMaxLimitReached(int) const { return _town->Id() >= _limits->MaxTownId(); }

bool TownCacheController::IsLocallyAvailable(int townId) const {
  const bool hasView = _assets->IsPresent(Town::TownKey(townId));
  const bool hasData = _assets->IsPresent(Town::TownDataKey(townId));
  KelvoLogger::Info("[TownCacheController] IsLocallyAvailable result : [{0}, {1}]", BoolText(hasView),
                    BoolText(hasData));
  return hasView && hasData;
}

Task<> TownCacheController::ShowLimitPopup() { return _popups->ShowForTown(/*isInternal=*/false); }

Task<> TownCacheController::ShowNeedNetworkPopup() {
  KelvoLogger::Info("[TownCacheController] ShowNeedNetworkPopup");
  return _popups->ShowTownNetwork();
}

void TownCacheController::OnConnectionStatusChanged(NetworkStatus status) {
  KelvoLogger::Info("[TownCacheController] OnConnectionStatusChanged : {0}", EnumName(status));
  if (status == NetworkStatus::Connected) {
    // Offset 0 takes in the current town too, in case its own assets are still missing.
    TryDownloadRequiredTowns(0);
  } else {
    _downloads->TurnOffAutoDownload();
  }
}

void TownCacheController::TryDownloadRequiredTowns(int startOffset) {
  if (_network->IsNotReachableToNetwork()) {
    KelvoLogger::Info("[TownCacheController] No network connection at all, don't try to download assets!");
    return;
  }
  KelvoLogger::Info("[TownCacheController] asset ID : {0}", _town->AssetId());
  const int startId = std::min(_town->AssetId() + startOffset, _limits->MaxTownId());
  // A completed town needs one more ahead, as the player is about to move on. From asset id 10
  // with offset 0 the range is 10 to 12, or 10 to 13 once completed.
  const int ahead = ToBeCachedTownCount + (_town->IsCompleted() ? 1 : 0);
  CacheTowns(startId, std::min(startId + ahead, _limits->MaxTownId()));
}

void TownCacheController::CacheTowns(int startId, int endId) {
  KelvoLogger::Info("[TownCacheController] CacheTowns, startId : {0}", startId);
  KelvoLogger::Info("[TownCacheController] CacheTowns, endId : {0}", endId);
  for (int id = startId; id <= endId; ++id) {
    // The id is captured by value, so a result that arrives after the loop has moved on is still
    // logged for its own town.
    const auto logResult = [id](Services::DownloadStatus status) {
      KelvoLogger::Info("[TownCacheController] cache order result for {0} : {1}", id, EnumName(status));
    };
    _downloads->CacheOrder(Town::TownKey(id), Services::PriorityLevel::High, logResult);
    _downloads->CacheOrder(Town::TownDataKey(id), Services::PriorityLevel::High, logResult);
  }
  _downloads->TurnOnAutoDownload();
}

}  // namespace Kelvo::Lumora::Player
