#include "meta/leaderboard/network/leaderboard_commands.h"

#include "app/player/player_model.h"
#include "foundation/util/name_utility.h"
#include "meta/profile/model/avatar_model.h"
#include "protocol/messages.h"
#include "protocol/transport/i_reward_response_helper.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Leaderboard {

Task<Network::WebResult> LeaderboardSyncCommand::Send() {
  Wire::LeaderboardSyncRequestT request;
  request.score = _player->Star();
  const auto reply = co_await Post<Wire::LeaderboardSyncV2ResponseT>("/leaderboard/sync/v2", request);
  LogOutcome(reply);
  co_return reply;
}

Task<Network::WebResult> LeaderboardFetchCommand::Send(LeaderboardEnums::LeaderboardType type) {
  KelvoLogger::Info("[Leaderboard] LeaderboardFetchCommand {0} Send ", static_cast<int>(type));
  Wire::LeaderboardRequestT request;
  request.type = LeaderboardHelpers::ConvertLeaderboardType(type);
  const auto reply = co_await Post<Wire::LeaderboardResponseT>("/leaderboard", request);
  if (!reply) {
    KelvoLogger::Error("[Leaderboard] LeaderboardFetchCommand {0} Failed. {1}", static_cast<int>(type),
                       reply.Failure().resultString);
    co_return reply;
  }
  KelvoLogger::Info("[Leaderboard] LeaderboardFetchCommand {0} Succeed ", static_cast<int>(type));
  if (reply->leaderboard) {
    const LeaderboardPlayerInfo info{
        .avatarId = _avatar->PlayerAvatarId(),
        .bundleId = _avatar->PlayerAvatarBundleId(),
        .fbUrl = _player->PictureUrl(),
        .name = Player::NameUtility::AbbreviateMiddleAndLastName(_player->Name(), _player->LastName())};
    _leaderboard->Update(*reply->leaderboard, type, info);
  }
  co_return reply;
}

Task<Network::WebResult> LeaderboardFetchWeeklyStateCommand::Send() {
  const auto reply = co_await Post<Wire::WeeklyLeaderboardUserStateResponseT>(
      "/leaderboard/weekly/user-state", Wire::WeeklyLeaderboardUserStateRequestT());
  if (!reply) {
    KelvoLogger::Error("[Leaderboard] LeaderboardFetchWeeklyUserState Failed. {0}", reply.Failure().resultString);
    co_return reply;
  }
  KelvoLogger::Info("[Leaderboard] LeaderboardFetchWeeklyUserState Succeed");
  _leaderboard->StateUpdate(reply->weekly_leaderboard_duration, reply->weekly_leaderboard_state);
  co_return reply;
}

Task<Network::WebReply<Shop::RewardList>> LeaderboardClaimRewardCommand::Send() {
  KelvoLogger::Info("[Leaderboard] LeaderboardClaimRewardCommand Send");
  const auto reply = co_await Post<Wire::LeaderboardClaimRewardResponseT>("/leaderboard/claim",
                                                                          Wire::LeaderboardClaimRewardRequestT());
  if (!reply) {
    KelvoLogger::Error("[Leaderboard] LeaderboardClaimRewardCommand Failed. {0}", reply.Failure().resultString);
    co_return reply.Failure();
  }
  KelvoLogger::Info("[Leaderboard] LeaderboardClaimRewardCommand Succeed ");
  co_return std::make_shared<Shop::RewardList>(_rewards->Apply(reply->rewards, true));
}

}  // namespace Kelvo::Lumora::Leaderboard
