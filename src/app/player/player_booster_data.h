#pragma once

#include <array>
#include <map>
#include <span>
#include <string>

#include "board/model/booster_type.h"

namespace Kelvo::Lumora::Shop {
struct RewardBaseModel;
}

namespace Kelvo::Lumora::Player {

// In the order of the save record.
inline constexpr std::array AllBoosterTypes{BoosterType::Undo, BoosterType::Shuffle, BoosterType::MagicWand,
                                            BoosterType::ExtraSlot, BoosterType::TileReturn};

// The level at which a booster unlocks, and how many the player is given then.
struct BoosterUnlockData {
  bool operator==(const BoosterUnlockData&) const = default;

  int unlockLevel = 0;
  int unlockAmount = 1;
};

using BoosterUnlockRules = std::map<BoosterType, BoosterUnlockData>;

// The player's stock of one booster.
struct BoosterModel {
  void Update(int64_t addition);
  // "<index>:<amount>", with Undo as index 0.
  std::string AnalyticsValue() const;
  std::string ToString() const;

  BoosterType type = BoosterType::None;
  int amount = 0;
  // Only the extra slot is limited to one use in a level. Not saved.
  bool alreadyUsedInLevel = false;
};

// The five booster stocks and the rules by which they unlock.
class PlayerBoosterData {
 public:
  PlayerBoosterData();

  // Null for None and for unknown types. The pointer is good for as long as the player model.
  BoosterModel* GetBoosterModel(BoosterType type);
  const BoosterModel* GetBoosterModel(BoosterType type) const;
  int Amount(BoosterType type) const;
  std::span<const BoosterModel> All() const { return _boosters; }

  // Adds the booster rewards among `rewards` to their stocks.
  void UpdateBoostersByRewards(std::span<const Shop::RewardBaseModel> rewards);

  // Holds a rule for each of the five types.
  const BoosterUnlockRules& UnlockRules() const { return _unlockRules; }
  void SetBoosterUnlockGroups(BoosterUnlockRules rules) { _unlockRules = std::move(rules); }

  std::string ToString() const;

 private:
  std::array<BoosterModel, AllBoosterTypes.size()> _boosters;
  BoosterUnlockRules _unlockRules;
};

}  // namespace Kelvo::Lumora::Player
