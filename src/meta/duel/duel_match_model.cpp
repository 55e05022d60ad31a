/*
 * Holds the match and its two sides, filled from three sources: the local profile through
 * SetPlayer, the found match through SetMatch, and the server's verdicts through
 * UpdateNetworkState. SetMatch leaves the results of an earlier match standing, in the match and
 * in both players, so Reset has to come between two matches.
 */
#include "meta/duel/duel_match_model.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/name_utility.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Duel {

using Player::NameUtility::AbbreviateMiddleAndLastName;

void DuelPlayer::Update(const Wire::UserProfileSlimT& profile) {
  // A profile without an avatar gets a default one, so that the picture of an earlier opponent
  // does not stay.
  const Wire::UserAvatarT avatar = profile.avatar ? *profile.avatar : Wire::UserAvatarT();
  userId = profile.user_id;
  name = AbbreviateMiddleAndLastName(profile.name, profile.last_name);
  avatarId = avatar.avatar_id;
  bundleId = avatar.avatar_bundle_id;
  facebookImageUrl = avatar.image_url;
}

void DuelPlayer::UpdateNetworkState(Wire::InstantDuelEndStatus status) {
  using enum DuelPlayerMatchState;
  // Indexed by the status's number, so the order must follow the wire enum: 1 gives Win, while 5
  // and above fall outside and keep the state.
  constexpr std::array StateByStatus{Lose, Win, Timeout, Fail, Exit};
  if (const auto index = static_cast<uint8_t>(status); index < StateByStatus.size())
    networkState = StateByStatus[index];
}

void DuelPlayer::Reset() {
  // Starting from a blank player also resets any field added later; only what is moved over
  // survives.
  DuelPlayer blank;
  blank.facebookImageUrl = std::move(facebookImageUrl);
  *this = std::move(blank);
}

void DuelPlayer::Update(const Player::PlayerModel& playerModel) {
  userId = playerModel.Id();
  name = AbbreviateMiddleAndLastName(playerModel.Name(), playerModel.LastName());
  avatarId = playerModel.AvatarData().avatarId;
  bundleId = playerModel.AvatarData().bundleId;
  facebookImageUrl = playerModel.PictureUrl();
}

void DuelMatchModel::SetPlayer(const Player::PlayerModel& playerModel) { player.Update(playerModel); }

void DuelMatchModel::SetMatch(const Wire::InstantDuelMatchT& duelMatch, const Wire::MatchFoundT& matchFound) {
  // Only the first opponent counts; an empty list keeps the one already here.
  if (!matchFound.opponents.empty()) opponent.Update(*matchFound.opponents.front());
  Log("BeforeUpdate");
  id = duelMatch.duel_id;
  level = fmt::format("duel_{0}", duelMatch.level);
  tileIconOffset = duelMatch.tile_offset;
  durationSeconds = duelMatch.duration_seconds;
  botType = duelMatch.bot_difficulty;
  Log("AfterUpdate");
}

void DuelMatchModel::Reset() {
  id.clear();
  level.clear();
  durationSeconds = 0;
  tileIconOffset = 0;
  botType = 0;
  player.Reset();
  opponent.Reset();
  // Does not hold up the prize ledger, which waits for a verdict only while the id is set too, and
  // the id was cleared above.
  state = DuelMatchState::InProgress;
  isProgressIncreased = false;
}

void DuelMatchModel::Log(std::string_view moment) const {
  KelvoLogger::Info("[DuelMatchModel][SetMatch] {0} Id:{1} Level:{2} TileIconOffset:{3} Duration:{4} Opponent:{5}",
                    moment, id, level, tileIconOffset, durationSeconds, botType);
}

}  // namespace Kelvo::Lumora::Duel
