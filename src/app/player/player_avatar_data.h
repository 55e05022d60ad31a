#pragma once

#include <string>
#include <vector>

namespace Kelvo::Lumora::Player {

// Every player owns this bundle.
inline constexpr int DefaultAvatarBundleId = 1;

// The chosen avatar, (0, 0) for none, and the bundles owned. The bundles go out with every sync.
struct PlayerAvatarData {
  void UpdatePlayerBundles(std::vector<int> bundleIds);
  std::string ToString() const;

  int avatarId = 0;
  int bundleId = 0;
  std::vector<int> playerAvatarBundleIds{DefaultAvatarBundleId};
};

}  // namespace Kelvo::Lumora::Player
