#include "app/network/facebook_link_web_command.h"

#include "app/player/player_model.h"
#include "app/player/player_switch_model.h"
#include "app/services/social/facebook_model.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

bool FacebookLinkWebCommand::HasPending() const { return !_persistence->GetString(PendingKey, "").empty(); }

void FacebookLinkWebCommand::DropPending() {
  _persistence->SetString(PendingKey, "", true);
  _persistence->Persist();
}

Task<WebResult> FacebookLinkWebCommand::Send() {
  KelvoLogger::Info("[FacebookLinkWebCommand] Sending Request");
  Wire::LinkRequestT request;
  request.fb_token = _facebook->facebookAccessToken.value_or("");
  // An earlier link whose answer never came: the server answers this one with the reward that it paid then.
  request.repeat = HasPending();
  _persistence->SetString(PendingKey, "1", true);
  _persistence->Persist();
  const auto reply = co_await Post<Wire::LinkResponseT>("/fb-link", request);
  if (!reply) {
    KelvoLogger::Info("[FacebookLinkWebCommand] Failed: {0}", reply.Failure().ToString());
    // A refusal linked nothing; anything else may have linked, and is asked again.
    const int status = reply.Failure().statusCode;
    if (status >= 400 && status < 500) DropPending();
    co_return reply;
  }
  KelvoLogger::Info("[FacebookLinkWebCommand] Success");
  if (!reply->name.empty()) _player->UpdateName(reply->name, reply->last_name);
  _player->ResetAvatarAndSetPictureUrl(reply->picture_url);
  _facebook->pictureUrl = reply->picture_url;
  if (const auto& offer = reply->switch_info) _switch->Fill(offer->token, offer->name, offer->user_will_be_lost);
  _persistence->SetString(PendingKey, "", true);
  // The account paid is committed with its reward, so that a repeated answer pays nothing twice.
  const std::string paid = "paid " + _facebook->facebookId.value_or("");
  const bool hasRewards = !reply->reward.empty() && _persistence->GetString(RewardedKey, "") != paid;
  if (hasRewards) {
    _persistence->SetString(RewardedKey, paid, true);
    _facebook->claimedConnectRewards = _rewards->Apply(reply->reward, /*applyRewardsToPlayer=*/true);
  }
  _persistence->Persist();
  KelvoLogger::Info("[FacebookLinkWebCommand] HasRewards:{0}, Player: {1}", BoolText(hasRewards), _player->ToString());
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
