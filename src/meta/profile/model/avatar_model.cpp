#include "meta/profile/model/avatar_model.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Profile {

void AvatarModel::Update(int avatarId, int bundleId, const std::vector<int>& playerAvatarBundleIds) {
  _avatarId = avatarId;
  _bundleId = bundleId;
  _playerBundles.clear();
  std::string ownedIds;
  for (const AvatarBundle& bundle : _allBundles) {
    if (std::ranges::find(playerAvatarBundleIds, bundle.id) == playerAvatarBundleIds.end()) continue;
    _playerBundles.push_back(bundle);
    ownedIds += fmt::format(" {}", bundle.id);
  }
  KelvoLogger::Info("[AvatarModel] Update PlayerAvatarId: {0} PlayerAvatarBundleId: {1} PlayerAvatarBundles: {2}",
                    avatarId, bundleId, ownedIds);
}

AvatarBundle AvatarModel::GetAvatarsFromBundle(int bundleId) const {
  const auto bundle = std::ranges::find(_allBundles, bundleId, &AvatarBundle::id);
  return bundle == _allBundles.end() ? AvatarBundle() : *bundle;
}

}  // namespace Kelvo::Lumora::Profile
