#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvo::Lumora::Duel::DuelConstants {

// The remote assets of the duel, checked and fetched before the duel is offered.
inline constexpr std::string_view AssetLabel = "Duel";
inline constexpr std::string_view SceneKey = "Duel";
inline constexpr std::string_view DuelTransitionViewKey = "DuelTransitionCanvas";
// Seconds of the popup's countdown while an opponent is searched for; the search itself ends at the matchmaking's own
// deadline, a moment later.
inline constexpr int MatchmakingDuration = 30;
// Seconds of the wait for the server's start message.
inline constexpr int ReadyTimeout = 10;
// Added to a cell id to name its tile's animations, so that the two boards' tweens never meet.
inline constexpr int OpponentAnimationTweenOffset = 1000000;
inline constexpr int PlayerAnimationTweenOffset = 0;
inline constexpr float DuelStartCountdownAnimDuration = 3.75f;
inline constexpr float DuelShowGameScreenAnimDuration = 1.2666667f;
// From the opening of the scene to the first tap: the game screen's entrance and the start countdown.
inline constexpr float MatchStartDuration = 5.2666664f;

// A whole number with its thousands grouped, as the duel writes its prices and seconds: 1,500.
inline std::string GroupedNumber(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace Kelvo::Lumora::Duel::DuelConstants
