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
namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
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

// "/leaderboard/claim": grants the ended week's rewards, which may be none. The claim is noted before it is sent, and
// the week paid is saved with its rewards, so that a claim whose answer a kill or a lost reply took is sent again
// (`ResendPending`) and pays once.
class LeaderboardClaimRewardCommand final : public Network::AbstractWebCommand {
 public:
  static constexpr std::string_view PendingKey = "LeaderboardClaimPending";
  static constexpr std::string_view PaidWeekKey = "LeaderboardClaimPaidWeek";

  // Asks for a repeat too: a week paid already is answered again, and pays nothing twice.
  Task<Network::WebReply<Shop::RewardList>> Send();
  bool HasPending() const;

 private:
  Inject<Network::IRewardResponseHelper> _rewards{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Leaderboard
