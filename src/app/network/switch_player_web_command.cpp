#include "app/network/switch_player_web_command.h"

#include "app/player/player_switch_model.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "protocol/messages.h"
#include "protocol/transport/user_credentials_model.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> SwitchPlayerWebCommand::Send() {
  Wire::SwitchRequestT request;
  request.switch_token = _switch->SwitchToken();
  const auto reply = co_await Post<Wire::SwitchResponseT>("/switch-user", request);
  if (!reply) {
    KelvoLogger::Info("web SwitchResponse failed : {0}", reply.Failure().statusCode);
    co_return reply;
  }
  KelvoLogger::Info("web SwitchResponse success!");
  // The next login then goes by the device alone, which the server has just given to the other account.
  _credentials->SetIdToken("");
  _switch->ApproveSwitch(true);
  const Shop::RewardList rewards = Shop::RewardUnpackHelper::UnpackReward(reply->reward);
  if (!rewards.empty()) _switch->FillNewPlayer(rewards.front().amount);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
