/*
 * Checks whether the journey's two art groups are on the device and fetches the ones that are not.
 * AssetsReady() asks the asset helpers afresh at each call and keeps no result, so
 * AllAssetsReady() sees a finished download without being told.
 */
#include "meta/journey/controller/journey_asset_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/journey/model/journey_main_model.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Journey {

using Services::RemoteAssetHelpers::IsAssetValidAndDownloaded;
using Services::RemoteAssetHelpers::IsValid;

namespace {

constexpr std::string_view MainBundleKey = JourneyAssetConfig::GetMainBundleKey();

}  // namespace

// The shared group comes first in the pair, the season's second; both callers unpack it in that
// order, and two bools swapped by mistake would still compile.
std::pair<bool, bool> JourneyAssetController::AssetsReady() const {
  const std::string season = _model->AssetConfig().SeasonKey();
  const bool isMainReady = IsAssetValidAndDownloaded(*this, MainBundleKey);
  const bool isSeasonReady = IsAssetValidAndDownloaded(*this, season);
  KelvoLogger::Info("[Journey][AssetController] Assets ready => {0}: {1}, {2}: {3}", season, BoolText(isSeasonReady),
                    MainBundleKey, BoolText(isMainReady));
  return {isMainReady, isSeasonReady};
}

Task<bool> JourneyAssetController::AllAssetsReady() {
  const auto [isMainReady, isSeasonReady] = AssetsReady();
  co_return isMainReady&& isSeasonReady;
}

Task<> JourneyAssetController::DownloadIfAssetsNotReady() {
  const auto [isMainReady, isSeasonReady] = AssetsReady();
  if (!isMainReady) KelvoLogger::Info("[Journey][AssetController] mainBundle is NOT READY, downloading...");
  if (!isSeasonReady) KelvoLogger::Info("[Journey][AssetController] season bundle is NOT READY, downloading...");
  // Both at once.
  const Task<bool> main = isMainReady ? Completed(true) : Download(std::string(MainBundleKey));
  const Task<bool> season = isSeasonReady ? Completed(true) : Download(_model->AssetConfig().SeasonKey());
  // Neither result is used: a failed download shows as a group that is still not ready at the next
  // check.
  co_await main;
  co_await season;
}

// The key is taken by value, so the coroutine holds its own copy while it waits and the caller's
// temporary string may go.
Task<bool> JourneyAssetController::Download(std::string key) {
  // A season that this version has no art for stays hidden.
  if (!IsValid(*this, key)) co_return false;
  co_return co_await Services::EnsureRemoteAsset(*this, key);
}

}  // namespace Kelvo::Lumora::Journey
