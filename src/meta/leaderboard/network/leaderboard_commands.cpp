/*
 * Sends the leaderboard's requests and applies the answers: a board or the weekly state goes into
 * LeaderboardModel, and a claim's rewards go through the reward helper. Each Send hands a failure
 * back to its caller instead of retrying. The claim also keeps two saved values, a pending mark
 * and the last paid week, and the order in which it writes them is what makes a repeat possible.
 */
#include "meta/leaderboard/network/leaderboard_commands.h"

#include "app/player/player_model.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/util/name_utility.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "meta/profile/model/avatar_model.h"
#include "protocol/messages.h"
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
  KelvoLogger::Info("[Leaderboard] LeaderboardFetchCommand {0} Send", LeaderboardHelpers::NameOf(type));
  Wire::LeaderboardRequestT request;
  request.type = LeaderboardHelpers::ConvertLeaderboardType(type);
  const auto reply = co_await Post<Wire::LeaderboardResponseT>("/leaderboard", request);
  if (!reply) {
    KelvoLogger::Error("[Leaderboard] LeaderboardFetchCommand {0} Failed. {1}", LeaderboardHelpers::NameOf(type),
                       reply.Failure().resultString);
    co_return reply;
  }
  KelvoLogger::Info("[Leaderboard] LeaderboardFetchCommand {0} Succeed ", LeaderboardHelpers::NameOf(type));
  // A successful reply may carry no board; the model then stays as it was.
  if (reply->leaderboard) {
    // Read after the reply has come, so an avatar changed during the wait is the one that the row
    // shows.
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
    // The last known end and result of the week stay in place.
    co_return reply;
  }
  KelvoLogger::Info("[Leaderboard] LeaderboardFetchWeeklyUserState Succeed");
  _leaderboard->StateUpdate(reply->weekly_leaderboard_duration, reply->weekly_leaderboard_state);
  co_return reply;
}

bool LeaderboardClaimRewardCommand::HasPending() const { return !_persistence->GetString(PendingKey, "").empty(); }

Task<Network::WebReply<Shop::RewardList>> LeaderboardClaimRewardCommand::Send() {
  KelvoLogger::Info("[Leaderboard] LeaderboardClaimRewardCommand Send");
  // Saved ahead of the post: otherwise a kill during the wait would leave no trace that a claim
  // was sent.
  _persistence->SetString(PendingKey, "1", true);
  _persistence->Persist();
  const auto reply = co_await Post<Wire::LeaderboardClaimRewardResponseT>(
      "/leaderboard/claim", Wire::LeaderboardClaimRewardRequestT{.repeat = true});
  if (!reply) {
    KelvoLogger::Error("[Leaderboard] LeaderboardClaimRewardCommand Failed. {0}", reply.Failure().resultString);
    // A refusal is final; anything else may be asked again.
    if (reply.Failure().statusCode >= 400 && reply.Failure().statusCode < 500) {
      // A 409, for instance, ends the claim here, while a 503 leaves the mark as it was set before
      // the post.
      _persistence->SetString(PendingKey, "", true);
      _persistence->Persist();
    }
    co_return reply.Failure();
  }
  KelvoLogger::Info("[Leaderboard] LeaderboardClaimRewardCommand Succeed ");
  // The paid week is committed with its rewards, so that a repeated answer pays nothing twice.
  const std::string week = std::to_string(reply->week_id);
  // Must be read before the next line overwrites the saved week. With 12 saved, an answer for week
  // 12 pays nothing and one for 13 is applied; week 0 neither pays nor is recorded.
  const bool paidBefore = reply->week_id == 0 || _persistence->GetString(PaidWeekKey, "") == week;
  if (reply->week_id != 0) _persistence->SetString(PaidWeekKey, week, true);
  _persistence->SetString(PendingKey, "", true);
  Shop::RewardList rewards = paidBefore ? Shop::RewardList() : _rewards->Apply(reply->rewards, true);
  // One save covers the week, the mark and the rewards. Saving between them would open a gap in
  // which a kill could lose the rewards.
  _persistence->Persist();
  // An empty list still means success, unlike the failure returned above.
  co_return std::make_shared<Shop::RewardList>(std::move(rewards));
}

}  // namespace Kelvo::Lumora::Leaderboard
