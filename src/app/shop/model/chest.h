#pragma once

#include <array>
#include <string_view>

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Shop {

// A remote chest has its look named by the server; the others are built in.
enum class ChestType : int16_t { None, Gold, Red, White, Wood, Remote };

struct Chest {
  static Chest Remote(std::string skin, RewardList rewards) {
    return {ChestType::Remote, std::move(rewards), std::move(skin)};
  }

  std::string ToString() const;

  ChestType type = ChestType::None;
  RewardList rewards;
  // Of a remote chest only.
  std::string skin;
};

struct RemoteChestSettings {
  std::string chestSkeletonAnimationKey = "EndlessChestAnimation";
  std::string customChestSkin;
};

// The names of the chests' looks, which the server uses too.
namespace ChestSkinType {

inline constexpr std::string_view EndlessChestPrefix = "chest_1-";
inline constexpr std::string_view Golden = "Gold";
inline constexpr std::string_view SilverPurple = "SilverPurple";
inline constexpr std::string_view Red = "Red";
inline constexpr std::string_view SilverBlue = "SilverBlue";
inline constexpr std::string_view Wooden = "Wooden";
inline constexpr std::array<std::string_view, 18> AllChests{
    "chest_1-1",  "chest_1-2", "chest_1-3",  "chest_1-4",  "chest_1-5",  "chest_1-6",
    "chest_1-7",  "chest_1-8", "chest_1-9",  "chest_1-10", "chest_1-11", "chest_1-12",
    "chest_1-13", Golden,      SilverPurple, Red,          SilverBlue,   Wooden};

bool IsSupported(std::string_view skinName);
inline bool IsRemote(std::string_view skinName) { return skinName.starts_with(EndlessChestPrefix); }
// The name itself, or the skin that stands in for those which this version does not have.
std::string_view OrFallback(std::string_view skinName);
// Empty unless the type is a built-in chest.
std::string_view ResolveSkinFromType(ChestType type);

}  // namespace ChestSkinType

}  // namespace Kelvo::Lumora::Shop
