/*
 * Turns the server's ranking replies into the rows that the scene shows, and keeps them as three
 * boards beside the week's end and result. A table goes through LeaderboardModel::Update to the
 * board of its type, which rebuilds its rows with GetUserData; the weekly state comes separately
 * through StateUpdate. Clearing drops the rows and their flags but leaves the current board, the
 * player's last row and index as they were.
 */
#include "meta/leaderboard/model/leaderboard_model.h"

#include <limits>

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/name_utility.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Leaderboard {

using namespace LeaderboardEnums;

std::string_view LeaderboardHelpers::NameOf(LeaderboardType type) {
  switch (type) {
    case LeaderboardType::Global:
      return "Global";
    case LeaderboardType::Local:
      return "Local";
    case LeaderboardType::Weekly:
      return "Weekly";
    default:
      return "None";
  }
}

Wire::LeaderboardType LeaderboardHelpers::ConvertLeaderboardType(LeaderboardType type) {
  // The cast relies on Global, Local and Weekly having the same numbers, 1 to 3, in both enums, so
  // neither may be reordered alone. Anything else, such as 0 or 7, becomes NONE.
  const int value = static_cast<int>(type);
  return value >= 1 && value <= 3 ? static_cast<Wire::LeaderboardType>(value) : Wire::LeaderboardType::NONE;
}

LeaderboardType LeaderboardHelpers::ConvertLeaderboardType(Wire::LeaderboardType type) {
  // The same range on the way back; other numbers become None, for which BoardOf gives null.
  const int value = static_cast<int>(type);
  return value >= 1 && value <= 3 ? static_cast<LeaderboardType>(value) : LeaderboardType::None;
}

WeeklyFinishState LeaderboardHelpers::ConvertWeeklyFinishState(Wire::LeaderboardState state) {
  // 1 becomes UserWonReward and 2 UserHasPointNoReward; any other number counts as no result in
  // HasResult.
  const int value = static_cast<int>(state);
  return value == 1 || value == 2 ? static_cast<WeeklyFinishState>(value) : WeeklyFinishState::None;
}

LeaderboardUserData LeaderboardHelpers::GetUserData(const Wire::LeaderboardRankingT& row,
                                                    const LeaderboardPlayerInfo* player) {
  // The place shown counts from 1; the last rank there is stays the last place.
  const int64_t order = row.rank < std::numeric_limits<int64_t>::max() ? row.rank + 1 : row.rank;
  LeaderboardUserData data{.isPlayer = player != nullptr, .order = order, .score = row.score};
  if (const Wire::LeaderboardRewardT* reward = row.reward.get()) {
    // If the server sends both, the chest is kept and the plain rewards are left out.
    if (reward->chest) {
      data.rewardModel.chest = Shop::RewardUnpackHelper::UnpackChest(*reward->chest);
    } else {
      data.rewardModel.rewards = Shop::RewardUnpackHelper::UnpackReward(reward->rewards);
    }
  }
  const Wire::UserProfileSlimT* profile = row.profile.get();
  const Wire::UserAvatarT* avatar = profile ? profile->avatar.get() : nullptr;
  // A row without a profile keeps id 0 and an empty name.
  if (profile) {
    data.id = profile->user_id;
    data.name = Player::NameUtility::AbbreviateMiddleAndLastName(profile->name, profile->last_name);
    data.facebookId = profile->fb_id;
  }
  // Other players' rows use the server's avatar, or 0 when there is none. For the player's own row
  // only the picture falls back to the server's, when the local address is empty.
  data.avatarId = player ? player->avatarId : avatar ? avatar->avatar_id : 0;
  data.bundleId = player ? player->bundleId : avatar ? avatar->avatar_bundle_id : 0;
  data.facebookImageUrl = player && !player->fbUrl.empty() ? player->fbUrl : avatar ? avatar->image_url : "";
  return data;
}

void LeaderboardSubModel::Update(const Wire::LeaderboardT& table, const LeaderboardPlayerInfo& info) {
  playerIndex = table.player_index;
  hasReply = true;
  KelvoLogger::Info("[Leaderboard] UpdateUserDataList for {0}", Name());
  userDataList.clear();
  for (std::size_t index = 0; index < table.ranking.size(); ++index) {
    // Null entries are skipped but still counted, because player_index refers to the server's
    // positions. With the entries A, null, B and index 2, B is the player's row although it lands
    // at userDataList[1].
    if (!table.ranking[index]) continue;
    const bool isPlayer = static_cast<int64_t>(index) == playerIndex;
    LeaderboardUserData row = LeaderboardHelpers::GetUserData(*table.ranking[index], isPlayer ? &info : nullptr);
    if (isPlayer) player = row;
    userDataList.push_back(std::move(row));
  }
}

void LeaderboardSubModel::Clear() {
  // The rows' storage goes too: the boards are cleared as their scene closes, and filled afresh when it next opens.
  userDataList = std::vector<LeaderboardUserData>();
  isFetched = false;
  hasReply = false;
}

void WeeklyLeaderboardModel::DateTimeUpdate(int64_t remainingSeconds, DateTime now) {
  weeklyEndDate = remainingSeconds > 0 ? Player::SecondsAfter(now, remainingSeconds) : now;
  EndDateUpdated.Raise();
}

// The pointer leads to a member of this model, so it stays valid through updates and clearing.
LeaderboardSubModel* LeaderboardModel::BoardOf(LeaderboardType type) {
  switch (type) {
    case LeaderboardType::Weekly:
      return &weeklyModel;
    case LeaderboardType::Local:
      return &localModel;
    case LeaderboardType::Global:
      return &globalModel;
    default:
      return nullptr;
  }
}

void LeaderboardModel::Update(const Wire::LeaderboardT& table, LeaderboardType type,
                              const LeaderboardPlayerInfo& player) {
  LeaderboardSubModel* board = BoardOf(type);
  if (!board) return;
  // Set before the event is raised, so that a handler can read from currentSubModel which board
  // has come.
  currentSubModel = board;
  board->Update(table, player);
  LeaderboardModelFetched.Raise();
}

void LeaderboardModel::StateUpdate(int64_t remainingSeconds, Wire::LeaderboardState state) {
  KelvoLogger::Info("[Leaderboard] SyncUpdate remainingTime: {0} weeklyState: {1}", remainingSeconds,
                    Wire::EnumNameLeaderboardState(state));
  // EndDateUpdated is raised within this call, while weeklyFinishState still holds the earlier
  // result. OnStateUpdated follows when both are new.
  weeklyModel.DateTimeUpdate(remainingSeconds, _time->CountsFrom());
  weeklyModel.weeklyFinishState = LeaderboardHelpers::ConvertWeeklyFinishState(state);
  OnStateUpdated.Raise();
}

void LeaderboardModel::ChangeCurrentModel(LeaderboardType type) {
  // None leaves the earlier choice standing.
  if (LeaderboardSubModel* board = BoardOf(type)) currentSubModel = board;
}

const LeaderboardUserData& LeaderboardModel::FindUserWithId(int64_t id, const LeaderboardSubModel& board) const {
  const auto row = std::ranges::find(board.userDataList, id, &LeaderboardUserData::id);
  // The reference leads into the board's own rows, so it must not be kept past that board's next
  // Update or Clear.
  return row == board.userDataList.end() ? _empty : *row;
}

void LeaderboardModel::ClearAll() {
  weeklyModel.Clear();
  globalModel.Clear();
  localModel.Clear();
}

}  // namespace Kelvo::Lumora::Leaderboard
