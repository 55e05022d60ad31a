/*
 * Posts the claim for one free cell and unpacks the granted rewards from the answer. A failure is
 * logged and handed back to the caller, with no retry here.
 */
#include "meta/offers/network/buy_free_endless_offer_command.h"

#include "kit/rewards/reward_unpack_helper.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Shop::RewardList>> BuyFreeEndlessOfferCommand::Send(int64_t offerId, int cell) {
  Wire::BuyFreeEndlessOfferRequestT request;
  request.offer_id = offerId;
  // The wire field is 16 bits wide, like the claimed count in EndlessOfferModel.
  request.cell = static_cast<int16_t>(cell);
  const auto reply = co_await Post<Wire::BuyFreeEndlessOfferResponseT>("/buy-free-endless-offer", request);
  if (!reply) {
    KelvoLogger::Error("[BuyFreeEndlessOfferCommand] Failed!: {0}", reply.Failure().statusCode);
    co_return reply.Failure().WithoutErrorType();
  }
  KelvoLogger::Info("[BuyFreeEndlessOfferCommand] Success! reward lenght {0}", reply->rewards.size());
  // Reached only on success; the list is new and shared with the caller.
  co_return std::make_shared<Shop::RewardList>(Shop::RewardUnpackHelper::UnpackReward(reply->rewards));
}

}  // namespace Kelvo::Lumora::Network
