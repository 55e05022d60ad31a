#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Kelvo::Lumora::Services {

enum class PriorityLevel : int8_t { Highest, High, Normal, Low, Lowest };

// Success: this order fetched it. Downloaded: it was there already.
enum class DownloadStatus { Success, Downloaded, Fail };

// Downloads assets ahead of need, one at a time, by priority and then in the order asked.
class ICacheManager {
 public:
  virtual ~ICacheManager() = default;

  // Orders wait until this is turned on. Turning it off lets the running download finish.
  virtual void TurnOnAutoDownload() = 0;
  virtual void TurnOffAutoDownload() = 0;
  // The callback, if given, is called exactly once.
  virtual void CacheOrder(std::string key, PriorityLevel level, std::function<void(DownloadStatus)> callback = {}) = 0;
  // Removes what has been downloaded for the key.
  virtual void CleanCache(std::string_view key) = 0;
};

}  // namespace Kelvo::Lumora::Services
