#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/object.h"
#include "protocol/messages_fwd.h"
#include "protocol/realtime/i_match_receivers.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Duel {

enum class DuelMatchState { InProgress, Win, Lose, Timeout, BothFail };
enum class DuelPlayerMatchState { InProgress, Win, Lose, Timeout, Fail, Exit };

// One side of a duel.
struct DuelPlayer {
  void Update(const Wire::UserProfileSlimT& profile);
  // The player of this device, as their profile stands now.
  void Update(const Player::PlayerModel& playerModel);
  // A status that this version does not know changes nothing.
  void UpdateNetworkState(Wire::InstantDuelEndStatus status);
  // Keeps the picture.
  void Reset();

  bool IsFailed() const { return localState == DuelPlayerMatchState::Fail; }
  bool IsLeft() const { return networkState == DuelPlayerMatchState::Exit; }

  int avatarId = 0;
  int bundleId = 0;
  std::string name;
  int64_t userId = 0;
  std::string facebookImageUrl;
  // As this device decided it, and as the server reported it.
  DuelPlayerMatchState localState = DuelPlayerMatchState::InProgress;
  DuelPlayerMatchState networkState = DuelPlayerMatchState::InProgress;
};

// The one duel that is being found, prepared or played.
class DuelMatchModel final : public Object, public Network::IDuelMatchReceiver {
 public:
  void SetPlayer(const Player::PlayerModel& playerModel);
  void SetMatch(const Wire::InstantDuelMatchT& duelMatch, const Wire::MatchFoundT& matchFound) override;
  void Reset();

  std::string id;
  // The name of the level file.
  std::string level;
  int durationSeconds = 0;
  // Picks the tile icons and seeds the blockers, alike on both devices.
  int tileIconOffset = 0;
  DuelPlayer player;
  DuelPlayer opponent;
  DuelMatchState state = DuelMatchState::InProgress;
  bool isProgressIncreased = false;
  // 0 for a person, else the bot's difficulty plus one.
  int botType = 0;

 private:
  void Log(std::string_view moment) const;
};

}  // namespace Kelvo::Lumora::Duel
