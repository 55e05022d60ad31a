/*
 * Asks the server for the player's social link and stores the answer in FacebookModel and
 * PlayerModel. After a failure neither is touched, so the previous values stay in use.
 */
#include "app/network/fetch_fb_state_web_command.h"

#include "app/player/player_model.h"
#include "app/services/social/facebook_model.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> FetchFbStateWebCommand::Send() {
  KelvoLogger::Info("[FetchFbStateWebCommand] Sending Request");
  const auto reply = co_await Post<Wire::FbUserStateResponseT>("/fb-state", Wire::FbUserStateRequestT());
  if (!reply) {
    KelvoLogger::Info("[FetchFbStateWebCommand] Failed: {0}", reply.Failure().ToString());
    co_return reply;
  }
  KelvoLogger::Info("[FetchFbStateWebCommand] Success");
  // The picture address goes to both models; updating only one would let them show different
  // pictures. The reward is unpacked here but not granted.
  _facebook->Update(reply->facebook_id, reply->picture_url, reply->max_level_to_show_pop_up,
                    Shop::RewardUnpackHelper::UnpackReward(reply->reward));
  _player->SetPictureUrl(reply->picture_url);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
