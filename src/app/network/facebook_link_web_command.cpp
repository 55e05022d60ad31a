#include "app/network/facebook_link_web_command.h"

#include "app/player/player_model.h"
#include "app/player/player_switch_model.h"
#include "app/services/social/facebook_model.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> FacebookLinkWebCommand::Send() {
  KelvoLogger::Info("[FacebookLinkWebCommand] Sending Request");
  Wire::LinkRequestT request;
  request.fb_token = _facebook->facebookAccessToken.value_or("");
  const auto reply = co_await Post<Wire::LinkResponseT>("/fb-link", request);
  if (!reply) {
    KelvoLogger::Info("[FacebookLinkWebCommand] Failed: {0}", reply.Failure().ToString());
    co_return reply;
  }
  KelvoLogger::Info("[FacebookLinkWebCommand] Success");
  if (!reply->name.empty()) _player->UpdateName(reply->name, reply->last_name);
  _player->ResetAvatarAndSetPictureUrl(reply->picture_url);
  _facebook->pictureUrl = reply->picture_url;
  if (const auto& offer = reply->switch_info) _switch->Fill(offer->token, offer->name, offer->user_will_be_lost);
  const bool hasRewards = !reply->reward.empty();
  if (hasRewards) _facebook->claimedConnectRewards = _rewards->Apply(reply->reward, /*applyRewardsToPlayer=*/true);
  KelvoLogger::Info("[FacebookLinkWebCommand] HasRewards:{0}, Player: {1}", BoolText(hasRewards), _player->ToString());
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
