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
  _diskCache->Init();
}

Task<ImageRepo::Picture> ImageRepo::GetImage(std::string url, bool forceDownload) {
  if (!forceDownload) {
    if (const Sprite cached = co_await LoadImageFromCache(url)) co_return Picture{cached};
  }
  co_return Picture{co_await Download(url), /*wasDownloaded=*/true};
}

Task<Sprite> ImageRepo::LoadImageFromCache(std::string url) {
  if (const Sprite known = _memoryCache->Get(url)) co_return known;
  const std::optional<Bytes> png = co_await _diskCache->GetAsync(url);
  std::optional<Bitmap> image = png ? Bitmap::Decode(*png) : std::nullopt;
  if (!image) co_return Sprite();
  _memoryCache->Put(url, Sprite::FromBitmap(std::move(*image)));
  co_return _memoryCache->Get(url);
}

Task<Sprite> ImageRepo::SaveImage(std::string key, Bitmap image) {
  const Sprite sprite = Sprite::FromBitmap(image);
  _memoryCache->Put(key, sprite);
  try {
    co_await _diskCache->PutAsync(key, image.EncodePng());
  } catch (const std::system_error& error) {
    KelvoLogger::Warn("[ImageRepo] A picture was not cached: {}", error.what());
  }
  co_return sprite;
}

void ImageRepo::ClearCache() {
  _diskCache->ClearAll();
  _memoryCache->ClearAll();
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
