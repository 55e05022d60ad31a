/*
 * Turns chests into log text and maps skin names and chest types to looks. OrFallback lets a name
 * through only if IsSupported finds it in AllChests, so "chest_1-13" comes back unchanged while
 * "chest_1-14" becomes "chest_1-3".
 */
#include "app/shop/model/chest.h"

#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core.h"

namespace Kelvo::Lumora::Shop {

std::string Chest::ToString() const {
  std::vector<std::string> texts;
  for (const RewardBaseModel& reward : rewards) texts.push_back(reward.ToString());
  return fmt::format("Type: {0}, Rewards: {1}", EnumName(type), fmt::join(texts, ","));
}

bool ChestSkinType::IsSupported(std::string_view skinName) {
  return std::ranges::find(AllChests, skinName) != AllChests.end();
}

std::string_view ChestSkinType::OrFallback(std::string_view skinName) {
  return IsSupported(skinName) ? skinName : "chest_1-3";
}

std::string_view ChestSkinType::ResolveSkinFromType(ChestType type) {
  switch (type) {
    case ChestType::Gold:
      return Golden;
    case ChestType::Red:
      return Red;
    case ChestType::White:
      return SilverBlue;
    case ChestType::Wood:
      return Wooden;
    // None and Remote end here; a remote chest carries its look in its own skin field.
    default:
      return {};
  }
}

}  // namespace Kelvo::Lumora::Shop
