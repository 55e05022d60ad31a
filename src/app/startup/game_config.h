#pragma once

#include <algorithm>
#include <array>

#include "app/player/player_booster_data.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::App {

// The game's built-in numbers, and the booster unlock rules in force for this process.
class GameConfig final : public Object {
 public:
  static constexpr int NewPlayerLife = 5;
  static constexpr int NewPlayerCoin = 20;
  static constexpr int NewPlayerHammer = 0;
  static constexpr int NewPlayerStar = 0;
  static constexpr int LevelWinRewardCoin = 10;
  static constexpr int LevelWinRewardHammer = 1;
  static constexpr int LifeRefillCostCoin = 250;
  static constexpr int LifeRefillTimeAsSecond = 1800;
  static constexpr int BuildItemStarEarnAmount = 1;
  // The server can raise these two; see LimitModel.
  static constexpr int MaxLevelId = 4528;
  static constexpr int MaxTownId = 50;
  static constexpr std::array PlayOnCostsCoin{250, 500, 750, 1000};

  // The price of playing on once more, after `playOnCount` times in this level.
  static constexpr int PlayOnCost(int playOnCount) {
    return PlayOnCostsCoin[std::clamp<int>(playOnCount, 0, PlayOnCostsCoin.size() - 1)];
  }

  const Player::BoosterUnlockRules& BoosterUnlockData() const { return _boosterUnlockData; }
  // Boosters that `rules` does not name keep their rule.
  void UpdateBoosterUnlockData(const Player::BoosterUnlockRules& rules) {
    for (const auto& [type, rule] : rules) _boosterUnlockData[type] = rule;
  }

 private:
  Player::BoosterUnlockRules _boosterUnlockData{{BoosterType::Undo, {.unlockLevel = 6}},
                                                {BoosterType::Shuffle, {.unlockLevel = 7}},
                                                {BoosterType::TileReturn, {.unlockLevel = 8}},
                                                {BoosterType::MagicWand, {.unlockLevel = 9}},
                                                {BoosterType::ExtraSlot, {.unlockLevel = 10}}};
};

}  // namespace Kelvo::Lumora::App
