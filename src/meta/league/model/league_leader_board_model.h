#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shop/model/chest.h"
#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::League {

// Numbered like the server's tiers.
enum class LeagueTier { Bronze, Silver, Golden, Platinum, Diamond };
enum class LeagueEventState { Finish, Active };
enum class LeagueTransitionType { Up, Down, Same };

// "bronze", ... "golden", ...: the tier's name as keys and analytics spell it.
std::string_view LowerName(LeagueTier tier);
// "None", "Gold", ... "Remote", as logs and analytics name a chest.
std::string_view ChestTypeName(Shop::ChestType type);

// What a place pays at the end of a league.
struct LeagueRankReward {
  // From the server's record: its fixed chests, or a remote one named "chest_1-N".
  void SetData(const Wire::LeagueRankRewardT* record);
  std::string ToString() const;

  Shop::ChestType chestType = Shop::ChestType::None;
  // Null when the record held none.
  std::optional<Shop::RewardList> rewards;
  std::string chestSkin;
};

// One row as the league lists draw it.
struct LeagueLeaderboardData {
  bool updateCup = false;
  bool isMyUser = false;
  int rank = 0;
  int score = 0;
  int tierUpLimit = 0;
  int tierDownLimit = 0;
  int avatarId = 0;
  int bundleId = 0;
  std::string name;
  std::string fbImageUrl;
  LeagueTier currentTier = LeagueTier::Bronze;
  LeagueRankReward chest;
};

// One ranked player of a league group.
struct LeagueLeaderBoardRankModel {
  // Reads only the row's profile, its rank, score and reward; a row without a profile is nobody's.
  explicit LeagueLeaderBoardRankModel(const Wire::LeagueLeaderBoardRankT& row);
  std::string ToString() const;

  int64_t userId = 0;
  std::string name;
  int rank = 0;
  int score = 0;
  LeagueRankReward reward;
  int avatarId = 0;
  int bundleId = 0;
  std::string fbImageUrl;
};

// The player's group: its tier, the places that move up and down, and its rows.
struct LeagueLeaderBoardModel {
  void SetData(const Wire::LeagueLeaderBoardResponseT& response);
  void UpdateLeaderboardId(int64_t id) { leaderBoardId = id; }
  // Null when no row has the id.
  std::optional<LeagueLeaderboardData> GetUserRankData(int64_t userId, bool isMyUser) const;
  // Keeps the rows until the next SetData.
  void Clear();
  const LeagueLeaderBoardRankModel* Find(int64_t userId) const;
  std::string ToString() const;

  // 0 until the player has a group.
  int64_t leaderBoardId = 0;
  int tierUpLimit = 0;
  // 0 moves nobody down.
  int tierDownLimit = 0;
  LeagueTier tier = LeagueTier::Bronze;
  std::vector<LeagueLeaderBoardRankModel> rankList;
};

// A tier lost for missed leagues.
struct LeagueTierTransition {
  std::string ToString() const;

  LeagueTier fromTier = LeagueTier::Bronze;
  LeagueTier toTier = LeagueTier::Bronze;
  int missedEventCount = 0;
};

// A league event as the live-events list announces it, its times on the game clock.
struct LeagueData {
  void SetData(const Wire::EventT& event, DateTime now);
  // More than a second left, and not a preview.
  bool EventActiveDuration(DateTime now) const;
  // Less than three seconds left.
  bool IsExpired(DateTime now) const;
  void FinishEvent() { eventState = LeagueEventState::Finish; }
  // Keeps the start and the preview's settings.
  void Clear();
  std::string ToString() const;

  LeagueEventState eventState = LeagueEventState::Finish;
  int64_t leagueId = 0;
  bool isPreview = false;
  int previewLocalizationId = 0;
  int64_t previewLimit = 0;
  DateTime endDate = MinDateTime;
  DateTime startDate = MinDateTime;
};

}  // namespace Kelvo::Lumora::League
