#pragma once

#include "kit/rewards/reward_base_model.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Opens a checkpoint chest of an endless offer. The caller grants the rewards.
class EndlessOfferClaimChestCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Shop::RewardList>> Send(int chestIndex, int64_t offerId);
};

}  // namespace Kelvo::Lumora::Network
