/*
 * Posts the claim for one checkpoint chest and returns its unpacked rewards, or logs the failure
 * and passes it on.
 */
#include "meta/offers/network/endless_offer_claim_chest_command.h"

#include "kit/rewards/reward_unpack_helper.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebReply<Shop::RewardList>> EndlessOfferClaimChestCommand::Send(int chestIndex, int64_t offerId) {
  Wire::EndlessOfferClaimChestRequestT request;
  request.offer_id = offerId;
  // The position in the offer's checkpoints, as Endless1Model::TryGetPoint gives it, not the
  // target score. Its -1 must be ruled out before the call, since nothing here checks it.
  request.chest_index = chestIndex;
  const auto reply = co_await Post<Wire::EndlessOfferClaimChestResponseT>("/claim-chest", request);
  if (!reply) {
    KelvoLogger::Error("[EndlessOfferClaimChestCommand] Failed!: {0}", reply.Failure().statusCode);
    co_return reply.Failure().WithoutErrorType();
  }
  KelvoLogger::Info("[EndlessOfferClaimChestCommand] Success! chest reward count {0}", reply->rewards.size());
  co_return std::make_shared<Shop::RewardList>(Shop::RewardUnpackHelper::UnpackReward(reply->rewards));
}

}  // namespace Kelvo::Lumora::Network
