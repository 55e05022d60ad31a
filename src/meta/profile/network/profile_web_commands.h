#pragma once

#include <string>
#include <vector>

#include "kit/rewards/cost_base_model.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Shop {
class PMPurchaseModel;
}

namespace Kelvo::Lumora::Profile {

class AvatarModel;

// The profile's server calls. Each applies a successful reply to the player and the avatar model before it ends.

// The first choice of name and avatar; the server's profile sets the player up. A reply without one fails.
class ProfileUpdateWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(std::string userName, int avatarId, int bundleId);

 private:
  Inject<Player::PlayerModel> _player{this};
};

class ChangeNameCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(std::string name);

 private:
  Inject<Player::PlayerModel> _player{this};
};

class ChangeAvatarWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(int avatarId, int bundleId);

 private:
  Inject<Player::PlayerModel> _player{this};
};

// The bundles on sale, into the avatar model's shop list.
class GetShopBundlesWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<AvatarModel> _avatars{this};
  Inject<Shop::PMPurchaseModel> _catalogue{this};
};

// Unlocks a bundle whose price has been met. The reply names every bundle owned, and the coins of a coin price are
// taken only then.
class UnlockAvatarBundleWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(int bundleId, Shop::CostBaseModel cost);

 private:
  Inject<Player::PlayerModel> _player{this};
  Inject<AvatarModel> _avatars{this};
  Inject<Shop::PMPurchaseModel> _catalogue{this};
};

}  // namespace Kelvo::Lumora::Profile
