#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/http/http_client.h"
#include "foundation/cache/disk_cache.h"

namespace Kelvo::Lumora::Services {

// Pictures by web address, kept on the disk for some days. In memory a picture stays while a sprite of it is held,
// as by a view that shows it, and while it is among the last few asked for, so that the rows of a list that scroll out
// of sight and back find theirs at once; the others are decoded from the disk again when next asked for.
class ImageRepo final : public Object {
 public:
  struct Picture {
    // Empty if the picture could not be had.
    Sprite sprite;
    bool wasDownloaded = false;
  };

  // How many of the pictures asked for last stay in memory with none shown: a list's screenful and more.
  static constexpr size_t KeptRecently = 32;

  // For logs, since the query may hold a token.
  static std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

  ImageRepo();

  Task<Picture> GetImage(std::string url, bool forceDownload = false);
  Task<Sprite> LoadImageFromCache(std::string url);
  Task<Sprite> SaveImage(std::string key, Bitmap image);
  void ClearCache();

 private:
  Task<Sprite> Download(std::string url);
  // The picture in memory, if a sprite of it is still held; it becomes the last asked for.
  Sprite FindInMemory(const std::string& key);
  void KeepInMemory(const std::string& key, const Sprite& sprite);
  void KeepRecent(const Sprite& sprite);

  Inject<HttpClient> _http{this};
  // A picture decoded holds its pixels, so only the sprites that the game holds keep one.
  std::map<std::string, std::weak_ptr<Texture>> _inMemory;
  // Oldest first.
  std::list<Sprite> _recent;
  Ref<DiskCache> _diskCache;
};

}  // namespace Kelvo::Lumora::Services
