#pragma once

#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
class PlayerSwitchModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Services {
class FacebookModel;
}

namespace Kelvo::Lumora::Network {

class IRewardResponseHelper;

// Links the social account to the player and grants the reward for it. If that account belongs to another player,
// PlayerSwitchModel holds the offer to switch afterwards. The link is noted before it is sent, and the account whose
// reward was paid is saved with the reward, so that a link whose answer a kill or a lost reply took can be sent again
// (`HasPending`) and pays once.
class FacebookLinkWebCommand final : public AbstractWebCommand {
 public:
  static constexpr std::string_view PendingKey = "FacebookLinkPending";
  static constexpr std::string_view RewardedKey = "FacebookLinkRewardedAccount";

  Task<WebResult> Send();
  bool HasPending() const;
  // The link never reached the server, or found another player's account: there is nothing to ask for again.
  void DropPending();

 private:
  Inject<Services::FacebookModel> _facebook{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::PlayerSwitchModel> _switch{this};
  Inject<IRewardResponseHelper> _rewards{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Network
