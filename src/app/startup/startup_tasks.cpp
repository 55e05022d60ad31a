/*
 * Readies remote content for start-up and fetches it. Old downloads are cleared first and the
 * asset host is set next, because the town data and levels that follow are remote assets. The
 * fetching steps report failure as false, which leaves it to the caller whether to go on.
 */
#include "app/startup/startup_tasks.h"

#include <fmt/ranges.h>

#include "analytics/analytics_base.h"
#include "app/player/player_model.h"
#include "app/services/device/installed_app_tracker_controller.h"
#include "app/startup/i_engine_version_reader.h"
#include "engine/storage/settings.h"
#include "meta/town/model/town_model.h"
#include "protocol/transport/remote_host.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::App {

void CacheCleanService::CleanCache() {
  constexpr const char* VersionKey = "ApplicationVersionKey";
  const auto log = [](std::string_view message) { KelvoLogger::Info("[CacheCleanService][CleanCache] {0}", message); };

  // With no stored version this reads "0", so a first run normally clears the store once and
  // records its version.
  const std::string previous = _settings->GetString(VersionKey, "0");
  const std::string current = _engineVersion->GetEngineVersion();
  log(fmt::format("Previous Version: {0} | Current Version: {1}", previous, current));
  if (previous == current) return log("No need to clean cache, return");

  _assets->ClearAllDownloads();
  // Stored after the clearing: if the process ends between the two, the next start still sees the
  // old version and clears again.
  _settings->SetString(VersionKey, current);
  log("Cache Cleaned");
}

void AddressableInitTask::Execute() {
  _assets->SetHostAddress(_host->Url("/assets"));
  KelvoLogger::Info("[AddressableInitTask] Addressable initialized");
}

Task<bool> FetchGameConfigTask::Execute() {
  // Offline, the caller gets a finished task and does not sit out the request's timeout.
  if (!_network->IsNotReachableToNetwork()) return GenericWebRequestTask::Execute();
  KelvoLogger::Info("Not reachable to network, fetchGameConfigTask failed");
  return Completed(false);
}

Task<bool> TownDataLoadTask::Execute() {
  const auto bytes = co_await Services::LoadTextRemoteAsset(*this, Town::TownDataKey(_player->TownData().id));
  // Leaves before the model is touched, so a failed load keeps the town data it had.
  if (!bytes) co_return false;
  _town->Update(*bytes);
  _town->SetUserData(_player->TownData());
  co_return true;
}

Task<bool> CacheRemoteLevelsTask::Execute() {
  constexpr const char* RemoteLevelLabel = "RemoteLevel";

  // Content may be built with all of its levels shipped.
  const int64_t size = Services::RemoteAssetHelpers::IsValid(*this, RemoteLevelLabel)
                           ? Services::GetDownloadSize(*this, RemoteLevelLabel)
                           : 0;
  // A label that is not valid and levels already on the device both give 0, and both count as
  // success.
  if (size < 1) {
    KelvoLogger::Info("[CacheRemoteLevelsTask] No need to download remote levels, already cached");
    co_return true;
  }
  const bool isDownloaded = co_await Services::DownloadRemoteAsset(*this, RemoteLevelLabel);
  KelvoLogger::Info("[CacheRemoteLevelsTask] Download completed, result: {0}, size: {1}", BoolText(isDownloaded), size);
  co_return isDownloaded;
}

void LogInstalledAppsTask::Execute() {
  const std::vector<int> ids = Make<Services::InstalledAppTrackerController>()->GetInstalledApps();
  // Ids 3, 7 and 12 become "3,7,12"; with no ids the text is empty and is logged all the same.
  const std::string apps = fmt::to_string(fmt::join(ids, ","));
  _analytics->LogInstalledApps(apps);
  KelvoLogger::Info("Installed apps:{0}", apps);
}

}  // namespace Kelvo::Lumora::App
