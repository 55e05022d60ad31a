/*
 * Wraps the asset store in flows that download what is missing and then load it. Each call finds
 * the store through its owner's scope. The loading flows share EnsureRemoteAsset, which downloads
 * only when the asset is absent and turns an AssetError into a log line and false. A cancellation
 * token is looked at after the download and is not passed to it, so cancelling drops the result
 * but does not stop the transfer.
 */
#include "ui/assets/remote_assets.h"

#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Services {

namespace {

AssetStore& Assets(const Object& owner) { return owner.GetScope().Resolve<AssetStore>(); }

}  // namespace

bool RemoteAssetHelpers::IsValid(const Object& owner, std::string_view name) { return Assets(owner).IsKnown(name); }

bool RemoteAssetHelpers::IsAssetDownloaded(const Object& owner, std::string_view name, bool log) {
  // Used for the log line only: 1572864 bytes are reported as 1.5 MB.
  constexpr float BytesPerMebibyte = 1024 * 1024;
  const int64_t size = GetDownloadSize(owner, name);
  if (size > 0 && log) {
    KelvoLogger::Info("[RemoteAsset] {0} required download size: {1} MB.", name,
                      static_cast<float>(size) / BytesPerMebibyte);
  }
  return size == 0;
}

bool RemoteAssetHelpers::IsAssetValidAndDownloaded(const Object& owner, std::string_view name, bool log) {
  // The order matters: the size query throws for an unknown name, and the short circuit keeps such
  // a name from reaching it.
  return IsValid(owner, name) && IsAssetDownloaded(owner, name, log);
}

int64_t GetDownloadSize(const Object& owner, std::string_view name) { return Assets(owner).DownloadSize(name); }

// Unlike EnsureRemoteAsset, this calls Download without asking whether the asset is present, and
// logs its progress. An empty name gives false before the store is touched.
Task<bool> DownloadRemoteAsset(Object& owner, std::string name, bool clearCachedData) {
  if (name.empty()) {
    KelvoLogger::Warn(" Downloading asset key and reference are null or empty");
    co_return false;
  }
  bool success = true;
  try {
    // Clearing lies inside the try, so an AssetError from it also ends in false, and the download
    // is then not begun.
    if (clearCachedData) {
      KelvoLogger::Info(" Clearing cached data of asset: {}", name);
      Assets(owner).ClearDownloads(name);
    }
    KelvoLogger::Info(" Downloading asset: {}", name);
    co_await Assets(owner).Download(name);
  } catch (const AssetError& error) {
    KelvoLogger::Error("Asset download failed: {}", error.what());
    success = false;
  }
  KelvoLogger::Info("Download finished: {0}, success:{1}", name, BoolText(success));
  co_return success;
}

Task<bool> EnsureRemoteAsset(Object& owner, std::string name) {
  try {
    if (!Assets(owner).IsPresent(name)) co_await Assets(owner).Download(name);
    co_return true;
  } catch (const AssetError& error) {
    KelvoLogger::Error(error.what());
    co_return false;
  }
}

Task<std::optional<std::vector<uint8_t>>> LoadTextRemoteAsset(Object& owner, std::string key) {
  try {
    // The key is copied into the first call because it is needed again after the wait. A failed
    // download has already been logged there, and falls through to the empty result.
    if (co_await EnsureRemoteAsset(owner, key)) co_return Assets(owner).LoadBytes(key);
  } catch (const AssetError& error) {
    KelvoLogger::Error(error.what());
  }
  co_return std::nullopt;
}

// All or nothing: if the second of three keys fails, the text already read from the first is
// dropped and the result is empty. The label is ensured as a whole before its keys are read one by
// one.
Task<std::optional<std::vector<std::string>>> LoadRemoteAssets(Object& owner, std::string label) {
  std::vector<std::string> assets;
  if (!co_await EnsureRemoteAsset(owner, label)) co_return std::nullopt;
  for (const std::string& key : Assets(owner).Keys(label)) {
    const auto bytes = co_await LoadTextRemoteAsset(owner, key);
    if (!bytes) co_return std::nullopt;
    assets.emplace_back(bytes->begin(), bytes->end());
  }
  co_return assets;
}

Task<Sprite> LoadSprite(Object& owner, std::string spriteName, std::string atlasKey, CancellationToken token) {
  if (!atlasKey.empty()) co_await EnsureRemoteAsset(owner, atlasKey);
  // The token is read after the wait, so a cancellation during the atlas download gives an empty
  // sprite.
  co_return token.IsCancelled() ? Sprite() : Assets(owner).FindSprite(spriteName);
}

Task<SpriteAtlas> LoadSpriteAtlas(Object& owner, std::string scope, CancellationToken token) {
  // An unknown name is turned away here, before a download is tried.
  if (!RemoteAssetHelpers::IsValid(owner, scope)) {
    KelvoLogger::Error("Invalid sprite atlas key: {}", scope);
    co_return SpriteAtlas();
  }
  if (!co_await EnsureRemoteAsset(owner, scope) || token.IsCancelled()) co_return SpriteAtlas();
  try {
    co_return Assets(owner).LoadAtlas(scope);
  } catch (const AssetError& error) {
    KelvoLogger::Error(error.what());
    co_return SpriteAtlas();
  }
}

Task<Ref<Node>> InstantiateRemoteAsset(Object& owner, std::string key, Ref<Node> parent, CancellationToken token) {
  if (!RemoteAssetHelpers::IsValid(owner, key)) {
    KelvoLogger::Error("Invalid RemoteAsset key: {}", key);
    co_return nullptr;
  }
  if (!co_await EnsureRemoteAsset(owner, key)) co_return nullptr;
  // The parent may have been destroyed while the download was awaited, so it is checked here,
  // right before use, and not at the start.
  if (token.IsCancelled() || !parent || parent->IsDestroyed()) {
    KelvoLogger::Error("[InstantiateRemoteAsset] cancellation requested or transform is null {}", key);
    co_return nullptr;
  }
  try {
    co_return Instantiate(owner, key, *parent);
  } catch (const std::runtime_error& error) {
    KelvoLogger::Error(error.what());
    co_return nullptr;
  }
}

}  // namespace Kelvo::Lumora::Services
