#pragma once

#include "kit/rewards/reward_base_model.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Claims the next free cell of an endless offer. The caller grants the rewards.
class BuyFreeEndlessOfferCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Shop::RewardList>> Send(int64_t offerId);
};

}  // namespace Kelvo::Lumora::Network
