#pragma once

#include "kit/rewards/reward_base_model.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Claims a free cell of an endless offer: the one after `cell` claimed cells, which the server answers alike when
// asked again. The caller grants the rewards.
class BuyFreeEndlessOfferCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Shop::RewardList>> Send(int64_t offerId, int cell);
};

}  // namespace Kelvo::Lumora::Network
