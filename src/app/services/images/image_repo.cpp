/*
 * Serves pictures from three places in turn: textures still alive in memory, PNG files on the
 * disk, then the web. GetImage tries the first two through LoadImageFromCache and falls back to
 * Download, which stores its result through SaveImage. The weak references in _inMemory find a
 * texture, while the strong ones in _recent keep the latest few alive.
 */
#include "app/services/images/image_repo.h"

#include "engine/host/engine_installer.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

namespace {

constexpr int MaxFiles = 200;
constexpr std::chrono::days Expiry{5};

}  // namespace

ImageRepo::ImageRepo()
    : _diskCache(Make<DiskCache>(MaxFiles, GetScope().Resolve<AppFolders>().Data() / "imageRepo", Expiry)) {
  // Done here so that the disk cache is set up before a lookup or a save can reach it.
  _diskCache->Init();
}

Task<ImageRepo::Picture> ImageRepo::GetImage(std::string url, bool forceDownload) {
  // A forced download skips reading both caches, yet its picture still replaces the cached one. If
  // it fails, the result is empty even when an older copy is cached.
  if (!forceDownload) {
    if (const Sprite cached = co_await LoadImageFromCache(url)) co_return Picture{cached};
  }
  // The flag is true even if the sprite is empty, so test the sprite first.
  co_return Picture{co_await Download(url), /*wasDownloaded=*/true};
}

Task<Sprite> ImageRepo::LoadImageFromCache(std::string url) {
  if (Sprite known = FindInMemory(url)) co_return known;
  const std::optional<Bytes> png = co_await _diskCache->GetAsync(url);
  std::optional<Bitmap> image = png ? Bitmap::Decode(*png) : std::nullopt;
  // A file that is missing and one that does not decode look the same to GetImage, which then
  // downloads.
  if (!image) co_return Sprite();
  // Another ask for the same picture may have decoded it meanwhile.
  if (Sprite known = FindInMemory(url)) co_return known;
  const Sprite sprite = Sprite::FromBitmap(std::move(*image));
  KeepInMemory(url, sprite);
  co_return sprite;
}

Task<Sprite> ImageRepo::SaveImage(std::string key, Bitmap image) {
  // Not moved, since the pixels are needed again for the PNG below.
  const Sprite sprite = Sprite::FromBitmap(image);
  // Done before the disk write is awaited, so that a request made meanwhile finds the picture. If
  // the write fails, the sprite is still returned.
  KeepInMemory(key, sprite);
  try {
    co_await _diskCache->PutAsync(key, image.EncodePng());
  } catch (const std::system_error& error) {
    KelvoLogger::Warn("[ImageRepo] A picture was not cached: {}", error.what());
  }
  co_return sprite;
}

void ImageRepo::ClearCache() {
  _diskCache->ClearAll();
  _inMemory.clear();
  _recent.clear();
}

Sprite ImageRepo::FindInMemory(const std::string& key) {
  const auto found = _inMemory.find(key);
  if (found == _inMemory.end()) return {};
  std::shared_ptr<Texture> texture = found->second.lock();
  if (!texture) {
    _inMemory.erase(found);
    return {};
  }
  // Read before the next line moves the texture away.
  const glm::vec2 size(texture->Width(), texture->Height());
  const Sprite sprite{.texture = std::move(texture), .size = size};
  KeepRecent(sprite);
  return sprite;
}

void ImageRepo::KeepInMemory(const std::string& key, const Sprite& sprite) {
  // The addresses of pictures that no one holds any more are not kept either.
  std::erase_if(_inMemory, [](const auto& entry) { return entry.second.expired(); });
  _inMemory.insert_or_assign(key, sprite.texture);
  KeepRecent(sprite);
}

void ImageRepo::KeepRecent(const Sprite& sprite) {
  // Removing the old entry first moves a repeated picture to the end instead of giving it a second
  // place. The 33rd different picture then pushes out the oldest.
  std::erase_if(_recent, [&sprite](const Sprite& kept) { return kept.texture == sprite.texture; });
  _recent.push_back(sprite);
  if (_recent.size() > KeptRecently) _recent.pop_front();
}

// The address comes from outside. The client refuses every scheme but http and https, in redirects too.
Task<Sprite> ImageRepo::Download(std::string url) {
  HttpRequest request;
  request.url = url;
  const HttpReply reply = co_await _http->Fetch(request);
  if (!reply.IsSuccess()) {
    KelvoLogger::Info("[ImageRepo] Error occured while downloading {}", WithoutQuery(url));
    co_return Sprite();
  }
  std::optional<Bitmap> image = Bitmap::Decode(reply.body);
  if (!image) co_return Sprite();
  co_return co_await SaveImage(url, std::move(*image));
}

}  // namespace Kelvo::Lumora::Services
