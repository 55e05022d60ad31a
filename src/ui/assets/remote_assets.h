#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

// Loading of assets that may have to be downloaded first. Each flow belongs to `owner`, and turns an expected failure
// into an empty result and a log line. A `name` is a key or a label. What is loaded is released with its last holder.

namespace RemoteAssetHelpers {
bool IsValid(const Object& owner, std::string_view name);
// Throws AssetError for an unknown name. With `log`, says how much is missing.
bool IsAssetDownloaded(const Object& owner, std::string_view name, bool log = false);
bool IsAssetValidAndDownloaded(const Object& owner, std::string_view name, bool log = false);
}  // namespace RemoteAssetHelpers

// The bytes still to be fetched. Throws AssetError for an unknown name.
int64_t GetDownloadSize(const Object& owner, std::string_view name);
Task<bool> DownloadRemoteAsset(Object& owner, std::string name, bool clearCachedData = false);
// Downloads only what is missing, and says nothing unless that fails.
Task<bool> EnsureRemoteAsset(Object& owner, std::string name);

Task<std::optional<std::vector<uint8_t>>> LoadTextRemoteAsset(Object& owner, std::string key);
// Every asset that carries the label, in catalogue order.
Task<std::optional<std::vector<std::string>>> LoadRemoteAssets(Object& owner, std::string label);
// Downloads the atlas `atlasKey` first, if one is given.
Task<Sprite> LoadSprite(Object& owner, std::string spriteName, std::string atlasKey = {}, CancellationToken token = {});

// Downloads the scoped atlas first, if it must be; no atlas if that fails, the scope is unknown or the token was
// cancelled meanwhile.
Task<SpriteAtlas> LoadSpriteAtlas(Object& owner, std::string scope, CancellationToken token = {});

// Empty too if the token was cancelled or the parent destroyed during the download.
Task<Ref<Node>> InstantiateRemoteAsset(Object& owner, std::string key, Ref<Node> parent, CancellationToken token = {});

// The same for the root's `T`; a template without one is logged and leaves nothing behind.
template <class T>
Task<Ref<T>> InstantiateComponent(Object& owner, std::string key, Ref<Node> parent, CancellationToken token = {}) {
  const Ref<Node> root = co_await InstantiateRemoteAsset(owner, key, parent, token);
  if (!root) co_return nullptr;
  if (T* component = root->TryGet<T>()) co_return Ref<T>(component);
  KelvoLogger::Error("The root of {} has no {}", key, TypeName<T>());
  root->Destroy();
  co_return nullptr;
}

}  // namespace Kelvo::Lumora::Services
