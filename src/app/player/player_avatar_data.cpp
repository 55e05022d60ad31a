/*
 * Replaces the list of owned avatar bundles and logs the outcome; an empty list is stored like any
 * other, without putting the default bundle back, and shows up as an error in the log.
 */
#include "app/player/player_avatar_data.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {

void PlayerAvatarData::UpdatePlayerBundles(std::vector<int> bundleIds) {
  playerAvatarBundleIds = std::move(bundleIds);
  if (playerAvatarBundleIds.empty()) {
    KelvoLogger::Error("[PlayerAvatarData] player avatar bundle id count = 0 !!!sss");
  } else {
    KelvoLogger::Info("[PlayerAvatarData][UpdatePlayerBundles] player avatar bundle ids {}",
                      fmt::to_string(fmt::join(playerAvatarBundleIds, ",")));
  }
}

std::string PlayerAvatarData::ToString() const {
  return fmt::format("[AvatarData] Avatar Id {0}, Bundle Id {1} ", avatarId, bundleId);
}

}  // namespace Kelvo::Lumora::Player
