#include "app/services/assets/cache_manager.h"

#include <algorithm>

#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Services {

void CacheManager::TurnOnAutoDownload() {
  _run = true;
  DownloadQueue().RunSilent();
}

void CacheManager::CacheOrder(std::string key, PriorityLevel level, std::function<void(DownloadStatus)> callback) {
  if (key.empty()) {
    KelvoLogger::Error("[CacheManager] Key is null or empty");
    return;
  }
  const auto same =
      std::ranges::find_if(_orders, [&](const Order& order) { return order.key == key && !order.callback; });
  if (!callback && same != _orders.end()) {
    same->level = level;
  } else {
    _orders.push_back({std::move(key), level, std::move(callback)});
  }
  DownloadQueue().RunSilent();
}

void CacheManager::CleanCache(std::string_view key) {
  try {
    _assets->ClearDownloads(key);
  } catch (const std::runtime_error&) {
    KelvoLogger::Error("[CacheManager] Failed to clear cache for key: {}", key);
  }
}

Task<> CacheManager::DownloadQueue() {
  if (std::exchange(_isDownloading, true)) co_return;
  const Finally done([this] { _isDownloading = false; });
  while (_run && !_orders.empty()) {
    const auto first = std::ranges::min_element(_orders, {}, &Order::level);
    const Order order = std::move(*first);
    _orders.erase(first);
    const DownloadStatus status = co_await Download(order.key);
    if (order.callback) order.callback(status);
  }
}

Task<DownloadStatus> CacheManager::Download(std::string key) {
  if (!RemoteAssetHelpers::IsValid(*this, key)) {
    KelvoLogger::Error("[CacheManager] Invalid Key, Key : {}", key);
    co_return DownloadStatus::Fail;
  }
  if (RemoteAssetHelpers::IsAssetDownloaded(*this, key)) co_return DownloadStatus::Downloaded;
  if (co_await DownloadRemoteAsset(*this, key)) co_return DownloadStatus::Success;
  KelvoLogger::Error("[CacheManager] Asset with key: {} failed to download.", key);
  co_return DownloadStatus::Fail;
}

}  // namespace Kelvo::Lumora::Services
