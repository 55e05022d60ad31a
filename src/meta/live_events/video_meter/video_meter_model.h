#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::LiveEvents {

// The stretch of the meter from one checkpoint to the next.
struct IrregularProgressBarPhase {
  std::string ToString() const;

  int maxCount = 0;
  int minCount = 0;
  Shop::RewardBaseModel reward;
};

// A timed event in which every watched ad moves a meter, which pays at its checkpoints. The server does the counting.
class VideoMeterModel final : public Object {
 public:
  // Both throw std::invalid_argument, and change nothing, for a record without the player's state.
  void SetData(const Wire::VideoMeterEventStateResponseT& videoMeter);
  void SetData(const Wire::VideoMeterAdWatchResponseT& claimResponse);
  // Keeps the end date and the rewards still to be claimed.
  void Reset();
  void ClaimedAllRewards() { claimableRewards.clear(); }

  bool IsEventActive() const;
  bool HasReachedLimit() const { return watchCount >= maxWatchCount; }
  // Whether the event is on, and has steps or rewards left.
  bool CanShow() const;
  std::string ToString() const;

  int maxWatchCount = 0;
  int watchCount = 0;
  DateTime endDate = MinDateTime;
  std::vector<IrregularProgressBarPhase> phases;
  Shop::RewardList claimableRewards;

 private:
  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::LiveEvents
