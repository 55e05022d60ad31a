#pragma once

#include <cstdint>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Duel {

// The running duel event as the live-events hub reports it: its prices and prize, the star progress and the end.
class DuelEventModel final : public Object {
 public:
  // Throws, and changes nothing, for a price that the game cannot charge.
  void ApplyData(const Wire::EventT& event, const Wire::InstantDuelEventConfigT& config);
  // Without a star rule yet, changes nothing.
  void Update(const Wire::InstantDuelUserEventStateT& state);
  // The event has gone; the prices and counts stay as they were.
  void Clear();

  bool IsEventExpired() const;
  bool IsEventActive() const { return !IsEventExpired(); }
  bool CanWinStar() const { return totalWinCount < int64_t{starWinCount} * maxStarCount; }
  std::string ToString() const;

  int64_t eventId = 0;
  // Coins taken when a match starts, and when the player leaves one.
  int64_t cost = 0;
  int64_t exitCost = 0;
  // Coins paid for a won match.
  int64_t reward = 0;
  DateTime eventEndDate = MinDateTime;
  // Wins towards the next star, and in the whole event.
  int32_t currentWinCount = 0;
  int32_t totalWinCount = 0;
  int32_t starWinCount = 0;
  int32_t maxStarCount = 0;
  // The player may not join yet; the event is only announced.
  bool isPreview = false;
  int32_t previewLocalizationId = 0;
  int64_t previewLimit = 0;

 private:
  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::Duel
