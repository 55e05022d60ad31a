#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/http/http_client.h"
#include "foundation/cache/disk_cache.h"
#include "foundation/cache/memory_cache.h"

namespace Kelvo::Lumora::Services {

// Pictures by web address, kept in memory for the run and on the disk for some days.
class ImageRepo final : public Object {
 public:
  struct Picture {
    // Empty if the picture could not be had.
    Sprite sprite;
    bool wasDownloaded = false;
  };

  // For logs, since the query may hold a token.
  static std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

  ImageRepo();

  Task<Picture> GetImage(std::string url, bool forceDownload = false);
  Task<Sprite> LoadImageFromCache(std::string url);
  Task<Sprite> SaveImage(std::string key, Bitmap image);
  void ClearCache();

 private:
  Task<Sprite> Download(std::string url);

  Inject<HttpClient> _http{this};
  Ref<MemoryCache<Sprite>> _memoryCache = Make<MemoryCache<Sprite>>();
  Ref<DiskCache> _diskCache;
};

}  // namespace Kelvo::Lumora::Services
