/*
 * Turns the server's league records into plain values for the rest of the league code. A
 * leaderboard response fills the board model, which builds one rank model per row, and each row
 * unpacks its own reward; a lookup by user id then joins a row with the board's tier and limits.
 * League events take a separate path: their second counts become dates, and the time checks are
 * handed the current time instead of reading it.
 */
#include "meta/league/model/league_leader_board_model.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/name_utility.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::League {
namespace {

// Both thresholds are compared strictly and overlap: with two seconds left an event is still
// active (2 > 1) and already expired (2 < 3).
constexpr auto ActiveThreshold = std::chrono::seconds(1);
constexpr auto ExpiryThreshold = std::chrono::seconds(3);
// Indexed by LeagueTier, so the order must follow the enum.
constexpr std::array TierNames{"bronze", "silver", "golden", "platinum", "diamond"};

}  // namespace

std::string_view ChestTypeName(Shop::ChestType type) {
  constexpr std::array Names{"None", "Gold", "Red", "White", "Wood", "Remote"};
  const auto index = static_cast<std::size_t>(type);
  // A negative type turns into a huge index in the unsigned cast, so this one comparison catches
  // values off either end.
  return index < Names.size() ? Names[index] : "None";
}

std::string_view LowerName(LeagueTier tier) {
  const auto index = static_cast<std::size_t>(tier);
  return index < TierNames.size() ? TierNames[index] : "";
}

void LeagueRankReward::SetData(const Wire::LeagueRankRewardT* record) {
  *this = {};
  if (!record) return;
  using Wire::LeagueChestType;
  const auto kind = record->chest_type;
  if (kind >= LeagueChestType::CHEST_1 && kind <= LeagueChestType::CHEST_13) {
    chestType = Shop::ChestType::Remote;
    // Counted from CHEST_1 as 1: a kind two above it gives 2 + 1 = 3, and the skin is the prefix
    // followed by 3. The wire values must stay consecutive for this.
    const int number = static_cast<int>(kind) - static_cast<int>(LeagueChestType::CHEST_1) + 1;
    chestSkin = fmt::format("{}{}", Shop::ChestSkinType::EndlessChestPrefix, number);
  } else if (kind >= LeagueChestType::GOLD && kind <= LeagueChestType::WOOD) {
    // The number is carried over unchanged, so GOLD to WOOD must have the same values in both
    // enums. A kind in neither range keeps ChestType::None.
    chestType = static_cast<Shop::ChestType>(static_cast<int>(kind));
  }
  rewards = Shop::RewardUnpackHelper::UnpackReward(record->reward);
}

std::string LeagueRankReward::ToString() const {
  std::string text = fmt::format("{0}: {1}, {2}", "ChestType", ChestTypeName(chestType), "");
  if (rewards) {
    text += ", Rewards: [";
    for (const Shop::RewardBaseModel& reward : *rewards) text += reward.ToString();
    text += "],";
  }
  return text;
}

LeagueLeaderBoardRankModel::LeagueLeaderBoardRankModel(const Wire::LeagueLeaderBoardRankT& row)
    : rank(row.rank), score(row.score) {
  reward.SetData(row.reward.get());
  const Wire::UserProfileSlimT* profile = row.profile.get();
  // Rank, score and reward are already set here; a row without a profile keeps them, with user id
  // 0 and an empty name.
  if (!profile) return;
  userId = profile->user_id;
  name = Player::NameUtility::AbbreviateMiddleAndLastName(profile->name, profile->last_name);
  if (const Wire::UserAvatarT* avatar = profile->avatar.get()) {
    avatarId = avatar->avatar_id;
    bundleId = avatar->avatar_bundle_id;
    fbImageUrl = avatar->image_url;
  }
}

std::string LeagueLeaderBoardRankModel::ToString() const {
  return fmt::format("UserId: {0}, Name: {1}, Rank: {2}, Score: {3}, Reward: {4}", userId, name, rank, score,
                     reward.ToString());
}

void LeagueLeaderBoardModel::SetData(const Wire::LeagueLeaderBoardResponseT& response) {
  leaderBoardId = response.leader_board_id;
  tierUpLimit = response.tier_up_limit;
  tierDownLimit = response.tier_down_limit;
  // Held to the known tiers, so a tier of 7 becomes 4, Diamond, and -1 becomes Bronze; a bare cast
  // would yield a value that the enum does not name.
  tier = static_cast<LeagueTier>(std::clamp(static_cast<int>(response.tier), 0, static_cast<int>(LeagueTier::Diamond)));
  rankList.clear();
  for (const auto& row : response.ranking) {
    if (row) rankList.emplace_back(*row);
  }
}

// The pointer leads into rankList and is void once SetData refills it; copy what must last longer.
const LeagueLeaderBoardRankModel* LeagueLeaderBoardModel::Find(int64_t userId) const {
  const auto row = std::ranges::find(rankList, userId, &LeagueLeaderBoardRankModel::userId);
  return row == rankList.end() ? nullptr : &*row;
}

std::optional<LeagueLeaderboardData> LeagueLeaderBoardModel::GetUserRankData(int64_t userId, bool isMyUser) const {
  const LeagueLeaderBoardRankModel* row = Find(userId);
  if (!row) return std::nullopt;
  return LeagueLeaderboardData{.updateCup = true,
                               .isMyUser = isMyUser,
                               .rank = row->rank,
                               .score = row->score,
                               .tierUpLimit = tierUpLimit,
                               .tierDownLimit = tierDownLimit,
                               .avatarId = row->avatarId,
                               .bundleId = row->bundleId,
                               .name = row->name,
                               .fbImageUrl = row->fbImageUrl,
                               .currentTier = tier,
                               .chest = row->reward};
}

// Rows left in place can still be found afterwards, but come with Bronze and limits of 0.
void LeagueLeaderBoardModel::Clear() {
  leaderBoardId = 0;
  tierUpLimit = 0;
  tierDownLimit = 0;
  tier = LeagueTier::Bronze;
}

std::string LeagueLeaderBoardModel::ToString() const {
  return fmt::format("LeaderBoardId: {0}, TierUpLimit: {1}, TierDownLimit: {2}, Tier: {3}", leaderBoardId, tierUpLimit,
                     tierDownLimit, static_cast<int>(tier));
}

std::string LeagueTierTransition::ToString() const {
  return fmt::format("FromTier: {0}, ToTier: {1}, MissedEventCount: {2}", static_cast<int>(fromTier),
                     static_cast<int>(toTier), missedEventCount);
}

void LeagueData::SetData(const Wire::EventT& event, DateTime now) {
  isPreview = !event.eligible_to_join;
  // Active needs both a second or more to run and leave to join; an event with 0 seconds is
  // finished even when eligible.
  eventState =
      event.event_duration_seconds >= 1 && event.eligible_to_join ? LeagueEventState::Active : LeagueEventState::Finish;
  leagueId = event.event_id;
  endDate = Player::SecondsAfter(now, event.event_duration_seconds);
  startDate = Player::SecondsAfter(now, event.event_start_seconds);
  const Wire::EventPreviewConfigT* preview = event.event_preview_config.get();
  previewLocalizationId = preview ? preview->localization_id : 0;
  previewLimit = preview ? preview->minimum_level : 0;
}

// Goes by the date and the preview flag, not by eventState, so FinishEvent alone does not change
// its answer.
bool LeagueData::EventActiveDuration(DateTime now) const { return endDate - now > ActiveThreshold && !isPreview; }

bool LeagueData::IsExpired(DateTime now) const { return endDate - now < ExpiryThreshold; }

void LeagueData::Clear() {
  eventState = LeagueEventState::Finish;
  leagueId = 0;
  endDate = MinDateTime;
  isPreview = false;
}

std::string LeagueData::ToString() const {
  return fmt::format(" LeagueId: {0}, EventState: {1}, LeagueType: {2}, EndDate: {3}, IsPreview: {4}", leagueId,
                     eventState == LeagueEventState::Active ? "Active" : "Finish", "",
                     endDate.time_since_epoch().count(), BoolText(isPreview));
}

}  // namespace Kelvo::Lumora::League
