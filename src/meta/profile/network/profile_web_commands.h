#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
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

// An unlock whose answer has not been applied: sent, and perhaps granted, but not yet owned or paid for here.
struct UnlockUnderway {
  int bundleId = 0;
  // Of a coin price; 0 for ads and purchases, which the server counts itself.
  int64_t coins = 0;
};

// Unlocks a bundle whose price has been met. The reply names every bundle owned, and the coins of a coin price are
// taken only then. An unlock is noted on disk before it is sent and the note leaves in the commit that takes the
// coins, so an answer that a kill or a lost connection took away is asked for again, and paid once; the game's own
// sync, which sends the bundles it knows, may meanwhile have taken the bundle back on the server, which the server's
// count of what was paid then grants again.
class UnlockAvatarBundleWebCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(int bundleId, Shop::CostBaseModel cost);
  // The unlock to send again, if one was left without its answer.
  std::optional<UnlockUnderway> Underway() const;

 private:
  void ClearUnderway();

  Inject<Player::PlayerModel> _player{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<AvatarModel> _avatars{this};
  Inject<Shop::PMPurchaseModel> _catalogue{this};
};

}  // namespace Kelvo::Lumora::Profile
