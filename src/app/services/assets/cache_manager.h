#pragma once

#include <vector>

#include "app/services/assets/i_cache_manager.h"
#include "engine/core.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Services {

class CacheManager final : public Object, public ICacheManager {
 public:
  void TurnOnAutoDownload() override;
  void TurnOffAutoDownload() override { _run = false; }
  // A repeated order without a callback only changes the priority of the first.
  void CacheOrder(std::string key, PriorityLevel level, std::function<void(DownloadStatus)> callback = {}) override;
  void CleanCache(std::string_view key) override;

 private:
  struct Order {
    std::string key;
    PriorityLevel level;
    std::function<void(DownloadStatus)> callback;
  };

  Task<> DownloadQueue();
  Task<DownloadStatus> Download(std::string key);

  Inject<AssetStore> _assets{this};
  // As they were placed.
  std::vector<Order> _orders;
  bool _isDownloading = false;
  bool _run = false;
};

}  // namespace Kelvo::Lumora::Services
