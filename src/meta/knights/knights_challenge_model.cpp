/*
 * Keeps the game's picture of the event and of the player's challenge in it, built from server
 * messages. `ApplyData` loads the event's rules, while `Update` and `SetMatch` load a challenge,
 * both by way of `SetChallenge` and `UpdateStates`, so that its id, times and states change
 * together. Whether the event is active is a stored value that `UpdateEventState` refreshes, not
 * one worked out on each read, so it can lag behind the clock until the next refresh.
 */
#include "meta/knights/knights_challenge_model.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/date_text.h"
#include "foundation/util/name_utility.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Knights {

using Shop::RewardUnpackHelper::UnpackReward;

std::string KnightsChallengePlayer::ToString() const {
  return fmt::format("UserId: {0}, Name: {1}, Score: {2}, AvatarId: {3}, BundleId: {4}", userId, name, score, avatarId,
                     bundleId);
}

void KnightsChallengeOpponent::Update(const Wire::UserProfileSlimT& profile) {
  userId = profile.user_id;
  name = profile.name;
  // A profile without an avatar clears the old ids and picture, so nothing of an earlier opponent
  // shows through.
  avatarId = profile.avatar ? profile.avatar->avatar_id : 0;
  bundleId = profile.avatar ? profile.avatar->avatar_bundle_id : 0;
  facebookImageUrl = profile.avatar ? profile.avatar->image_url : "";
  // Ids below 1 are bots, but `IsValid` refuses just 0: an id of -7 is a valid bot, while 0 gives
  // a bot that is not valid.
  opponentType = userId < 1 ? OpponentType::Bot : OpponentType::RealUser;
}

std::string KnightsChallengeOpponent::ToString() const {
  return fmt::format("{0} Type: {1}", KnightsChallengePlayer::ToString(), EnumName(opponentType));
}

void KnightsChallengeModel::ApplyData(const Wire::EventT& event, const Wire::KnightsChallengeEventConfigT& config) {
  // The conversion that can throw comes before any other assignment, which is what keeps the
  // previous event whole on failure. A config without a cost leaves this empty, and the receiver
  // then charges no entrance.
  entranceCost = config.cost ? Shop::CostHelper::CreateCostModel(*config.cost) : std::nullopt;
  // The server sends a number of seconds rather than a date, so the end is counted from the time
  // model's own starting point.
  eventEndDate = Player::SecondsAfter(_time->CountsFrom(), event.event_duration_seconds);
  eventId = event.event_id;
  rewards = UnpackReward(config.win_reward);
  tieReward = config.tie_reward ? UnpackReward(config.tie_reward->data) : Shop::RewardBaseModel();
  points = config.points;
  // Has to follow the new end date, which it compares with the current time.
  UpdateEventState();
  isPreview = !event.eligible_to_join;
  const auto& preview = event.event_preview_config;
  previewLocalizationId = preview ? preview->localization_id : 0;
  previewLimit = preview ? preview->minimum_level : 0;
  Log("ApplyData");
}

void KnightsChallengeModel::Update(const Wire::KnightsChallengeUserEventStateT& state) {
  SetChallenge(state.challenge_id, state.challenge_duration_seconds);
  openedHere = state.opened_here;
  UpdateStates(state.state);
  player.score = state.user_point;
  opponent.score = state.opponent_point;
  // Writing the score first is harmless, since the profile update does not touch it. A state
  // without an opponent applies a default profile, which wipes the previous one.
  opponent.Update(state.opponent ? *state.opponent : Wire::UserProfileSlimT());
  Log("Update");
}

void KnightsChallengeModel::SetMatch(const Wire::KnightsChallengeMatchT& match, const Wire::MatchFoundT& found) {
  // With several opponents the last one counts; with none the opponent stays as it was.
  if (!found.opponents.empty()) {
    const Wire::UserProfileSlimT& profile = *found.opponents.back();
    opponent.Update(profile);
    // Must follow the profile update, which writes the unabbreviated name.
    opponent.name = Player::NameUtility::AbbreviateMiddleAndLastName(profile.name, profile.last_name);
  }
  SetChallenge(match.challenge_id, match.challenge_duration_seconds);
  openedHere = true;
  UpdateStates(Wire::KnightsChallengeVersusState::IN_PROGRESS);
  Log("SetMatch");
}

void KnightsChallengeModel::UpdateProfile(const Player::PlayerModel& playerModel) {
  player.avatarId = playerModel.AvatarData().avatarId;
  player.bundleId = playerModel.AvatarData().bundleId;
  player.name = playerModel.Name();
  player.facebookImageUrl = playerModel.PictureUrl();
}

void KnightsChallengeModel::UpdateStates(Wire::KnightsChallengeVersusState serverState) {
  using enum KnightsChallengeUserState;
  // Indexed by the server's number, so the order must match `KnightsChallengeVersusState`. For
  // example, 3 gives `Tie` and `EndChallenge`, while 5 fails the bounds check and both states stay
  // as they were.
  constexpr std::array UserStateByVersusState{None, InChallenge, EndChallenge, EndChallenge, EndChallenge};
  if (const auto index = static_cast<uint8_t>(serverState); index < UserStateByVersusState.size()) {
    versusState = static_cast<KnightsChallengeVersusState>(index);
    userState = UserStateByVersusState[index];
  }
  UpdateEventState();
}

void KnightsChallengeModel::UpdateEventState() {
  eventState = IsEventExpired() ? KnightsChallengeEventState::Inactive : KnightsChallengeEventState::Active;
}

// The player's profile, the challenge's id and end date, and the event's own dates and rewards
// stay. With the user state back at `None`, `IsEventActiveForUser` depends on the event's state
// alone.
void KnightsChallengeModel::Reset() {
  player.score = 0;
  opponent = {};
  challengeRemainingSeconds = 0;
  versusState = KnightsChallengeVersusState::None;
  userState = KnightsChallengeUserState::None;
  isPreview = false;
}

// The end moment itself counts as expired. An end date still at `MinDateTime` is expired too, so a
// model without an event is inactive.
bool KnightsChallengeModel::IsEventExpired() const { return eventEndDate <= _time->Now(); }

std::string KnightsChallengeModel::ToString() const {
  return fmt::format("EventId: {0} ChallengeId: {1} ChallengeEndDate: {2} EventEndDate: {3} ", eventId, challengeId,
                     DateText(challengeEndDate), DateText(eventEndDate)) +
         fmt::format("EntranceCost: {0} TieReward: {1} Player: {2} Opponent: {3} ",
                     entranceCost ? entranceCost->ToString() : "", tieReward.ToString(), player.ToString(),
                     opponent.ToString()) +
         fmt::format("ChallengeRemainingSeconds: {0}UserState: {1} EventState: {2} VersusState: {3}",
                     challengeRemainingSeconds, EnumName(userState), EnumName(eventState), EnumName(versusState));
}

void KnightsChallengeModel::Log(std::string_view message) const {
  KelvoLogger::Info("[KnightsChallenge][Model] {0} {1}", message, ToString());
}

void KnightsChallengeModel::SetChallenge(std::string id, int64_t remainingSeconds) {
  challengeId = std::move(id);
  // This is the number as the server sent it and does not count down; the end date below is the
  // one to compare with the clock. For 3600 seconds it lies one hour after `CountsFrom()`.
  challengeRemainingSeconds = remainingSeconds;
  challengeEndDate = Player::SecondsAfter(_time->CountsFrom(), remainingSeconds);
}

}  // namespace Kelvo::Lumora::Knights
