#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Journey {

// Numbered like the server's.
enum class JourneyTicket { None, Gold, Ultimate };

// The player's progress in the season.
struct JourneyUserStateModel {
  bool HasGoldPass() const { return ticketType != JourneyTicket::None; }
  bool HasClaimableRewards() const { return !waitingClaimRewardIds.empty(); }

  int currentStep = 1;
  int currentPoints = 0;
  std::vector<int> claimedRewardIds;
  std::vector<int> waitingClaimRewardIds;
  // The season is closed on the server.
  bool finalized = false;
  JourneyTicket ticketType = JourneyTicket::None;
};

// The season pass: whether a season runs, and which pass the player holds. Inactive until an event has arrived.
class JourneyMainModel final : public Object {
 public:
  // Applies the season's event record.
  void Update(const Wire::EventT& event);
  // Applies the player's state from the server or the cache; null only clears the two flags below.
  void UpdateUserState(const Wire::JourneyUserEventStateT* state);

  // The last state applied belongs to a season that is still open.
  bool DidInit() const { return _didInit; }
  // ... and it came before any event record.
  bool DidInitFromCache() const { return _didInitFromCache; }
  const JourneyUserStateModel& UserStateModel() const { return _userState; }

  bool EventActive() const { return _isEventActive; }
  // From two seconds before the end.
  bool IsEventExpired() const;
  bool EventFinished() const { return _userState.finalized || IsEventExpired(); }
  // The season is only shown to a player of that level, who cannot take part yet.
  bool IsPreview(int level) const { return _previewMinimumLevel > level; }
  DateTime EndDate() const { return _endDate; }
  // Empty until the season's configuration has arrived.
  const std::string& SeasonName() const { return _seasonName; }

 private:
  Inject<Player::TimeModel> _time{this};
  JourneyUserStateModel _userState;
  // What was left of the season when its record arrived.
  std::optional<std::chrono::seconds> _eventDuration;
  DateTime _endDate = MinDateTime;
  std::string _seasonName;
  int64_t _previewMinimumLevel = 0;
  bool _isEventActive = false;
  bool _didInit = false;
  bool _didInitFromCache = false;
};

}  // namespace Kelvo::Lumora::Journey
