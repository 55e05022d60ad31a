/*
 * Pays out a won level in three separate steps: boosters that are about to unlock, the fixed win
 * reward, and the extra coins of a watched ad. The booster step and the ad step each guard against
 * paying twice, the first with a stored flag and the second by clearing the placement's mark.
 * `PayWin` has no such guard, so each call pays again.
 */
#include "board/session/level_win_rewards.h"

#include <algorithm>

#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"

namespace Kelvo::Lumora::Game {

using App::GameConfig;

int LevelWinRewards::ApplyBoosterUnlockRewards() {
  int given = 0;
  for (const BoosterType type : {BoosterType::Undo, BoosterType::Shuffle, BoosterType::TileReturn,
                                 BoosterType::MagicWand, BoosterType::ExtraSlot}) {
    if (CheckBoosterUnlock(*_player->PlayerBooster().GetBoosterModel(type), _config->BoosterUnlockData().at(type))) {
      ++given;
    }
  }
  return given;
}

// Gives the booster only when the level after `NextLevel()` is exactly the unlocking one: with an
// `unlockLevel` of 10 it is given while `NextLevel()` is 9, and not at 8 or 10. The flag has its
// own key for each booster type.
bool LevelWinRewards::CheckBoosterUnlock(Player::BoosterModel& booster, const Player::BoosterUnlockData& unlockData) {
  const std::string key = "didGiveFreeBooster" + EnumName(booster.type);
  if (_persistence->GetBool(key) || _player->NextLevel() + 1 != unlockData.unlockLevel) return false;
  booster.Update(unlockData.unlockAmount);
  KelvoLogger::Info("[GameSceneController] Apply booster unlock reward Type:{0} Amount:{1}", EnumName(booster.type),
                    unlockData.unlockAmount);
  _persistence->SetBool(key, true, /*addToDeletionList=*/true);
  return true;
}

void LevelWinRewards::PayWin() {
  _player->Update(
      {.coinToAdd = GameConfig::LevelWinRewardCoin, .hammerToAdd = GameConfig::LevelWinRewardHammer, .lifeToAdd = 1});
}

std::optional<int64_t> LevelWinRewards::ApplyAdRewards() {
  const auto placement = _adMonModel->LevelCompletePlacement();
  // Reading the mark also clears it, so a second call returns nothing.
  if (!placement || !std::exchange(placement->didEarn, false)) return std::nullopt;
  // A multiplier below 1 must not make an ad cost coins.
  const float extraShare = std::max(placement->RewardMultiplier() - 1, 0.f);
  // `PayWin` covers the single share, so only the part above 1 is paid here, and the cast drops
  // fractions. If the win paid 25 coins, a multiplier of 1.5 would add 12. A multiplier of 1 or
  // less returns 0, which still differs from no ad watched.
  const auto coins = static_cast<int64_t>(extraShare * GameConfig::LevelWinRewardCoin);
  KelvoLogger::Info("[GameSceneController] ApplyAdRewards, addedCoin:{0}", coins);
  _player->Update({.coinToAdd = coins});
  return coins;
}

}  // namespace Kelvo::Lumora::Game
