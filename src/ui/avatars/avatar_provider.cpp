/*
 * Builds the list of drawable avatar bundles from two JSON tables and fetches the atlases of the
 * remote one. `Initialize` fills `_avatars` with the local bundles, and `ConfigureRemoteAvatar`
 * appends each remote one after its atlas has loaded. Lookups by id search that list alone. The
 * picture provider builds on it: it fetches what an avatar lacks, or asks the picture service, and
 * then calls back.
 */
#include "ui/avatars/avatar_provider.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "foundation/log/kelvo_logger.h"
#include "ui/avatars/i_picture_service.h"
#include "ui/avatars/load_bundle_task.h"

namespace Kelvo::Lumora::Ui {
namespace {

constexpr const char* RemoteAvatarHolderKey = "RemoteAvatarHolder";

}  // namespace

void AvatarProvider::Initialize() {
  // The list below starts again without remote bundles, so the next `DownloadBundle` has to
  // configure them anew.
  _remoteAvatarHolder.reset();
  _avatars = ReadBundles("LocalAvatars");
  OnLocalAvatarLoadCompleted.Raise();
}

// Throws if the text is not JSON or an entry lacks one of the three fields; for the remote table,
// `LoadRemoteAvatarHolder` catches that.
std::vector<AvatarBundleInstance> AvatarProvider::ReadBundles(std::string_view table) const {
  std::vector<AvatarBundleInstance> bundles;
  for (const auto& entry : nlohmann::json::parse(_assets->LoadText(table))) {
    bundles.push_back({entry.at("bundleId"), entry.at("spriteCount"), entry.at("bundleTitle")});
  }
  return bundles;
}

Task<bool> AvatarProvider::LoadSpriteAtlasTask(std::string label) {
  return Make<LoadBundleTask>(std::move(label))->Execute();
}

Task<> AvatarProvider::ConfigureRemoteAvatar() {
  if (_remoteAvatarDownloading) co_return;
  co_await LoadRemoteAvatarHolder();
  // `value_or` copies the table, so a reset by `Initialize` during a wait does not disturb the
  // loop. Without a table the loop is empty and the event follows at once.
  for (const AvatarBundleInstance& bundle : _remoteAvatarHolder.value_or(std::vector<AvatarBundleInstance>())) {
    if (!co_await LoadSpriteAtlasTask(bundle.AssetKey())) continue;
    // Asked after the wait, when the list may have changed. An id already listed, local or remote,
    // keeps its first entry.
    if (std::ranges::count(_avatars, bundle.bundleId, &AvatarBundleInstance::bundleId) == 0) _avatars.push_back(bundle);
  }
  OnRemoteAvatarLoadCompleted.Raise();
}

Task<> AvatarProvider::LoadRemoteAvatarHolder() {
  _remoteAvatarDownloading = true;
  // Lowers the flag on each way out, the early return included; otherwise later calls of
  // `ConfigureRemoteAvatar` would return at once.
  const Finally done([this] { _remoteAvatarDownloading = false; });
  if (!_assets->IsPresent(RemoteAvatarHolderKey)) {
    KelvoLogger::Info("[AvatarProvider] Remote avatar holder is downloading... {0}", RemoteAvatarHolderKey);
    const bool hasArrived = co_await LoadSpriteAtlasTask(RemoteAvatarHolderKey);
    KelvoLogger::Info("[AvatarProvider] Remote avatar holder downloaded result {0}", hasArrived ? "True" : "False");
    if (!hasArrived) co_return;
  }

  KelvoLogger::Info("[AvatarProvider] LoadAssetAsync {0}", RemoteAvatarHolderKey);
  try {
    // If reading throws, nothing is assigned; a holder that was empty stays so, and
    // `DownloadBundle` tries again.
    _remoteAvatarHolder = ReadBundles(RemoteAvatarHolderKey);
    KelvoLogger::Info("[AvatarProvider] LoadAssetAsync Success {0}", RemoteAvatarHolderKey);
  } catch (const std::exception&) {
    KelvoLogger::Error("[AvatarProvider] LoadAssetAsync Fail assetKey {0} !!!!", RemoteAvatarHolderKey);
  }
}

void AvatarProvider::CheckAndDownloadAssets() {
  if (!_assets->IsPresent(RemoteAvatarHolderKey)) ConfigureRemoteAvatar().RunSilent();
}

// The pointer leads into `_avatars`, so it must not be used after a bundle is added or the list is
// replaced, which can happen during any wait.
const AvatarBundleInstance* AvatarProvider::FindAvatarBundleInstance(int bundleId) const {
  const auto bundle = std::ranges::find(_avatars, bundleId, &AvatarBundleInstance::bundleId);
  if (bundle != _avatars.end()) return &*bundle;
  KelvoLogger::Info("[AvatarProvider] FindAvatarBundleInstance bundleId not found {0}", bundleId);
  return nullptr;
}

Sprite AvatarProvider::EmptyAvatarSprite() const { return _assets->GetSprite("avatar_empty"); }

Sprite AvatarProvider::GetAvatar(int avatarId, int bundleId) const {
  // Bundle 0 counts as downloaded but has no avatars to draw, so it is sorted out first.
  if (bundleId == 0 || !IsAvatarBundleDownloaded(bundleId)) return EmptyAvatarSprite();
  // The name puts the bundle first, unlike the parameters: `GetAvatar(7, 3)` looks for
  // "avatar_3_7".
  if (Sprite avatar = _assets->FindSprite(fmt::format("avatar_{}_{}", bundleId, avatarId))) return avatar;
  KelvoLogger::Info("[AvatarProvider] GetAvatarSprite {0} , {1} not found sprite", avatarId, bundleId);
  return EmptyAvatarSprite();
}

bool AvatarProvider::IsAvatarBundleDownloaded(int bundleId) const {
  if (bundleId == 0) return true;
  const AvatarBundleInstance* bundle = FindAvatarBundleInstance(bundleId);
  return bundle && _assets->IsPresent(bundle->AssetKey());
}

Task<bool> AvatarProvider::DownloadBundle(int bundleId) {
  if (!_remoteAvatarHolder) co_await ConfigureRemoteAvatar();
  KelvoLogger::Info("[AvatarProvider] DownloadBundle {0}", bundleId);
  const AvatarBundleInstance* bundle = FindAvatarBundleInstance(bundleId);
  co_return bundle&& co_await LoadSpriteAtlasTask(bundle->AssetKey());
}

void PMProfilePictureProvider::GetProfilePic(const ProfilePictureParams& params,
                                             std::function<void(Sprite)> onComplete) {
  Deliver(params, std::move(onComplete)).RunSilent();
}

// Takes its parameters by value, because it may run on after `GetProfilePic` has returned and the
// caller's are gone.
Task<> PMProfilePictureProvider::Deliver(ProfilePictureParams params, std::function<void(Sprite)> onComplete) {
  if (params.IsFacebook()) {
    onComplete(co_await _pictureService->GetPictureWithUrl(params.pictureUrl));
    co_return;
  }
  // The result is not needed: after a failed download `GetAvatar` yields the empty avatar, so the
  // callback still gets its answer.
  if (!_avatarProvider->IsAvatarBundleDownloaded(params.bundleId))
    co_await _avatarProvider->DownloadBundle(params.bundleId);
  onComplete(_avatarProvider->GetAvatar(params.avatarId, params.bundleId));
}

}  // namespace Kelvo::Lumora::Ui
