#pragma once

#include <string>

namespace Kelvo::Lumora::Player {

// The season whose gold pass raises the lives' capacity, and whose rewards the reminders name. The journey binds it in
// the root scope.
class ISeasonPass {
 public:
  virtual ~ISeasonPass() = default;

  // The last state read belongs to a season that is still open.
  virtual bool DidInit() const = 0;
  // ... and it was the device's, read before any event record.
  virtual bool DidInitFromCache() const = 0;
  // Active, and not about to end.
  virtual bool IsSeasonRunning() const = 0;
  virtual bool HasGoldPass() const = 0;
  // Rewards of the road, or the gold chest, wait to be claimed.
  virtual bool HasClaimableRewards() const = 0;
  // Empty until the season's configuration has arrived.
  virtual const std::string& SeasonName() const = 0;
};

}  // namespace Kelvo::Lumora::Player
