#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/runtime/object.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Services {

// The social-network account that the player has linked, and the reward for linking one.
class FacebookModel final : public Object {
 public:
  // From the social network's login.
  void Update(std::optional<std::string> id, std::optional<std::string> accessToken);
  // From the game server, which sends an empty id for a player without a link.
  void Update(const std::string& id, std::string url, int64_t levelLimit, Shop::RewardList previewRewards);

  bool IsLinked() const { return facebookId && !facebookId->empty(); }
  bool HasPreviewConnectRewards() const { return !previewConnectRewards.empty(); }
  bool HasClaimedConnectRewards() const { return !claimedConnectRewards.empty(); }
  void ConsumeRewards() { claimedConnectRewards.clear(); }
  // Leaves out the access token.
  std::string ToString() const;

  std::optional<std::string> facebookId;
  std::optional<std::string> facebookAccessToken;
  std::string pictureUrl;
  // The connect popup is offered only below this level.
  int64_t levelLimits = 0;
  Shop::RewardList previewConnectRewards;
  // Granted by the last link, and kept until their animation has played.
  Shop::RewardList claimedConnectRewards;
};

}  // namespace Kelvo::Lumora::Services
