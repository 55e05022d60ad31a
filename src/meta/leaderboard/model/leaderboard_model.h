#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/event.h"
#include "engine/runtime/wall_clock.h"
#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Leaderboard {

namespace LeaderboardEnums {
enum class LeaderboardTab { WeeklyWinners, TopPlayers, None };
enum class LeaderboardType { None, Global, Local, Weekly };
enum class WeeklyFinishState { None, UserWonReward, UserHasPointNoReward };
}  // namespace LeaderboardEnums

// The player's own look, which their row shows rather than the server's.
struct LeaderboardPlayerInfo {
  int avatarId = 0;
  int bundleId = 0;
  std::string fbUrl;
  std::string name;
};

// A row's reward: a chest, or plain rewards, never both.
struct LeaderboardRewardModel {
  std::optional<Shop::RewardList> rewards;
  Shop::RemoteChestModel chest;
};

// One ranking row.
struct LeaderboardUserData {
  bool HasReward() const { return !chest().empty() || (rewardModel.rewards && !rewardModel.rewards->empty()); }

  bool isPlayer = false;
  int64_t id = 0;
  std::string name;
  // Counted from 1.
  int64_t order = 0;
  int64_t score = 0;
  LeaderboardRewardModel rewardModel;
  int avatarId = 0;
  int bundleId = 0;
  std::string facebookId;
  std::string facebookImageUrl;

 private:
  const Shop::RewardList& chest() const { return rewardModel.chest.rewards; }
};

namespace LeaderboardHelpers {
// "None", "Global", "Local" or "Weekly".
std::string_view NameOf(LeaderboardEnums::LeaderboardType type);
Wire::LeaderboardType ConvertLeaderboardType(LeaderboardEnums::LeaderboardType type);
LeaderboardEnums::LeaderboardType ConvertLeaderboardType(Wire::LeaderboardType type);
LeaderboardEnums::WeeklyFinishState ConvertWeeklyFinishState(Wire::LeaderboardState state);
// With the player's info for the player's own row.
LeaderboardUserData GetUserData(const Wire::LeaderboardRankingT& row, const LeaderboardPlayerInfo* player);
}  // namespace LeaderboardHelpers

// One board: its rows in the server's order, and the player's own.
class LeaderboardSubModel {
 public:
  virtual ~LeaderboardSubModel() = default;

  void Update(const Wire::LeaderboardT& table, const LeaderboardPlayerInfo& player);
  void Clear();
  bool IsPlayerMemberOfLeaderboard() const { return playerIndex >= 0; }
  virtual std::string_view Name() const = 0;

  std::vector<LeaderboardUserData> userDataList;
  // The rows have been shown once in this visit of the scene.
  bool isFetched = false;
  // A reply has filled the rows since the last clearing. Only such a board may count as shown.
  bool hasReply = false;
  // Kept when the player is not on the board.
  LeaderboardUserData player;
  int64_t playerIndex = -1;
};

class GlobalLeaderboardModel final : public LeaderboardSubModel {
 public:
  std::string_view Name() const override { return "GlobalLeaderboardModel"; }
};

class LocalLeaderboardModel final : public LeaderboardSubModel {
 public:
  std::string_view Name() const override { return "LocalLeaderboardModel"; }
};

class WeeklyLeaderboardModel final : public LeaderboardSubModel {
 public:
  std::string_view Name() const override { return "WeeklyLeaderboardModel"; }
  bool HasResult() const { return weeklyFinishState != LeaderboardEnums::WeeklyFinishState::None; }
  // No time left shows the end as now.
  void DateTimeUpdate(int64_t remainingSeconds, DateTime now);

  Event<> EndDateUpdated;
  LeaderboardEnums::WeeklyFinishState weeklyFinishState = LeaderboardEnums::WeeklyFinishState::None;
  DateTime weeklyEndDate = MinDateTime;
};

// The three stars boards, shared by the calls, the controllers, the scene and the analytics.
class LeaderboardModel final : public Object {
 public:
  // Nothing for None.
  void Update(const Wire::LeaderboardT& table, LeaderboardEnums::LeaderboardType type,
              const LeaderboardPlayerInfo& player);
  void StateUpdate(int64_t remainingSeconds, Wire::LeaderboardState state);
  void ChangeCurrentModel(LeaderboardEnums::LeaderboardType type);
  // The empty row when the board has none with the id.
  const LeaderboardUserData& FindUserWithId(int64_t id, const LeaderboardSubModel& board) const;
  // Empties the boards, keeping the week's end and result.
  void ClearAll();
  LeaderboardSubModel* BoardOf(LeaderboardEnums::LeaderboardType type);

  WeeklyLeaderboardModel weeklyModel;
  GlobalLeaderboardModel globalModel;
  LocalLeaderboardModel localModel;
  // Null until a board is chosen.
  LeaderboardSubModel* currentSubModel = nullptr;

  Event<> LeaderboardModelFetched;
  Event<> OnStateUpdated;

 private:
  LeaderboardUserData _empty;
  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::Leaderboard
