#pragma once

#include "app/player/i_player_reward_applier.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Shop {

class ICardPackReceiver;

class PlayerRewardApplier final : public Object, public Player::IPlayerRewardApplier {
 public:
  void ApplyRewardsList(std::span<const RewardBaseModel> rewards) override;

 private:
  struct Totals;

  // Adds a counted reward to the totals, and applies any other to the player in place.
  void Fold(const RewardBaseModel& reward, Totals& totals);
  void AddBoosters(const RewardBaseModel& reward);
  void AddAvatarBundle(int bundleId);

  Inject<Player::PlayerModel> _player{this};
  Inject<ICardPackReceiver> _cardPacks{this};
};

}  // namespace Kelvo::Lumora::Shop
