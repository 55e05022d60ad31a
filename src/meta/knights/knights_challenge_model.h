#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "kit/rewards/cost_base_model.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"
#include "protocol/realtime/i_match_receivers.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
class TimeModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Knights {

// Numbered like the server's.
enum class KnightsChallengeVersusState { None, InProgress, Win, Tie, Lose };
enum class KnightsChallengeUserState { None, InChallenge, EndChallenge };
enum class KnightsChallengeEventState { Inactive, Active };
enum class OpponentType { None, RealUser, Bot };

struct KnightsChallengePlayer {
  std::string ToString() const;

  int64_t score = 0;
  int avatarId = 0;
  int bundleId = 0;
  std::string name;
  int64_t userId = 0;
  std::string facebookImageUrl;
};

struct KnightsChallengeOpponent : KnightsChallengePlayer {
  // Leaves the score alone.
  void Update(const Wire::UserProfileSlimT& profile);
  bool IsValid() const { return userId != 0; }
  std::string ToString() const;

  OpponentType opponentType = OpponentType::None;
};

// A timed event in which the player and one opponent collect points by winning levels.
class KnightsChallengeModel final : public Object, public Network::IKnightsChallengeMatchReceiver {
 public:
  // Throws, and changes nothing, for a cost that the game cannot charge.
  void ApplyData(const Wire::EventT& event, const Wire::KnightsChallengeEventConfigT& config);
  void Update(const Wire::KnightsChallengeUserEventStateT& state);
  void SetMatch(const Wire::KnightsChallengeMatchT& match, const Wire::MatchFoundT& found) override;
  void UpdateProfile(const Player::PlayerModel& playerModel);
  // A state that this version does not know changes only the event's state.
  void UpdateStates(Wire::KnightsChallengeVersusState serverState);
  void UpdateEventState();
  // Ends the challenge; the event stays.
  void Reset();

  bool IsEventExpired() const;
  bool IsEventActive() const { return eventState == KnightsChallengeEventState::Active; }
  bool IsEventActiveForUser() const { return IsEventActive() || userState != KnightsChallengeUserState::None; }
  bool HasResult() const { return versusState > KnightsChallengeVersusState::InProgress; }
  std::string ToString() const;
  void Log(std::string_view message) const;

  // What a win pays.
  Shop::RewardList rewards;
  int64_t eventId = 0;
  std::string challengeId;
  // This device's search began the challenge, so that the entrance is this device's to pay.
  bool openedHere = false;
  DateTime challengeEndDate = MinDateTime;
  DateTime eventEndDate = MinDateTime;
  std::optional<Shop::CostBaseModel> entranceCost;
  Shop::RewardBaseModel tieReward;
  KnightsChallengePlayer player;
  KnightsChallengeOpponent opponent;
  int64_t challengeRemainingSeconds = 0;
  // The event is only announced, until the player reaches the level `previewLimit`.
  bool isPreview = false;
  int previewLocalizationId = 0;
  int64_t previewLimit = 0;
  KnightsChallengeUserState userState = KnightsChallengeUserState::None;
  KnightsChallengeEventState eventState = KnightsChallengeEventState::Inactive;
  KnightsChallengeVersusState versusState = KnightsChallengeVersusState::None;
  // What a won level earns, by the number of failed tries before it.
  std::vector<int> points;

 private:
  void SetChallenge(std::string id, int64_t remainingSeconds);

  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::Knights
