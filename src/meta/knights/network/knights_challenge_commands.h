#pragma once

#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/tasks/base_task.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/transport/abstract_web_command.h"
#include "protocol/transport/generic_web_request_task.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Network {
class IRewardResponseHelper;
}

namespace Kelvo::Lumora::Knights {

class KnightsChallengeModel;
class KnightsChallengeGameModel;

// How long the challenge's calls may take before their tasks give up; a late reply is still applied.
inline constexpr float KnightsChallengeCallTimeout = 5;

// A level of a running challenge starts; the server answers with that level's failed tries.
class KnightsChallengeStartLevelCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<Player::PlayerModel> _playerModel{this};
  Inject<KnightsChallengeGameModel> _gameModel{this};
};

// A level of a running challenge was won; the server answers with the challenge as it stands.
class KnightsChallengeEndLevelCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<Player::PlayerModel> _playerModel{this};
  Inject<KnightsChallengeModel> _model{this};
  Inject<KnightsChallengeGameModel> _gameModel{this};
};

// Collects a finished challenge. A claim sent again for a challenge whose answer was lost asks the server to repeat
// that answer, which it does alike; any other repeated claim it answers without rewards. The player's save commits the
// paid challenge with its rewards, so a challenge pays once however often its answer comes.
class KnightsChallengeClaimCommand final : public Network::AbstractWebCommand {
 public:
  // The challenge whose rewards were last paid.
  static constexpr std::string_view ClaimedChallengeKey = "KCClaimedChallenge";
  // The challenge that this game last sent a claim for, saved before the claim goes.
  static constexpr std::string_view SentClaimKey = "KCSentClaim";
  // The challenge whose claim from this game the server took, as its state showed, while the answer never came: the
  // one claim that asking again after its round has ended pays, since the server then answers its last claim.
  static constexpr std::string_view LostAnswerKey = "KCLostClaimAnswer";

  Task<Network::WebResult> Send();
  // What the last successful claim granted, already given to the player.
  const Shop::RewardList& Rewards() const { return _rewards; }

 private:
  Inject<KnightsChallengeModel> _model{this};
  Inject<Network::IRewardResponseHelper> _rewardResponseHelper{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Shop::RewardList _rewards;
};

struct KCClaimResponse {
  bool isSuccess = false;
  Shop::RewardList rewards;
};

class KnightsChallengeStartLevelTask final : public Network::GenericWebRequestTask<KnightsChallengeStartLevelCommand> {
 public:
  KnightsChallengeStartLevelTask() : GenericWebRequestTask(KnightsChallengeCallTimeout) {}
};

class KnightsChallengeEndLevelTask final : public Network::GenericWebRequestTask<KnightsChallengeEndLevelCommand> {
 public:
  KnightsChallengeEndLevelTask() : GenericWebRequestTask(KnightsChallengeCallTimeout) {}
};

class KnightsChallengeClaimTask final : public BaseTask<KCClaimResponse> {
 public:
  Task<KCClaimResponse> Execute() override;

 private:
  Inject<KnightsChallengeClaimCommand> _command{this};
};

}  // namespace Kelvo::Lumora::Knights
