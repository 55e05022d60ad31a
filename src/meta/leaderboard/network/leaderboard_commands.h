#pragma once

#include "kit/rewards/reward_base_model.h"
#include "meta/leaderboard/model/leaderboard_model.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Profile {
class AvatarModel;
}
namespace Kelvo::Lumora::Network {
class IRewardResponseHelper;
}

namespace Kelvo::Lumora::Leaderboard {

// "/leaderboard/sync/v2": the player's stars as they are when it is sent.
class LeaderboardSyncCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<Player::PlayerModel> _player{this};
};

// "/leaderboard": one board, which fills the board of the type that it asked for, however the fetches overlap.
class LeaderboardFetchCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send(LeaderboardEnums::LeaderboardType type);

 private:
  Inject<LeaderboardModel> _leaderboard{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Profile::AvatarModel> _avatar{this};
};

// "/leaderboard/weekly/user-state": the last week's result and the time left of this one.
class LeaderboardFetchWeeklyStateCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<LeaderboardModel> _leaderboard{this};
};

// "/leaderboard/claim": grants the ended week's rewards, which may be none.
class LeaderboardClaimRewardCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebReply<Shop::RewardList>> Send();

 private:
  Inject<Network::IRewardResponseHelper> _rewards{this};
};

}  // namespace Kelvo::Lumora::Leaderboard
