#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/player/user_town_data.h"
#include "board/model/booster_type.h"
#include "engine/assets/sprite.h"
#include "engine/runtime/object.h"
#include "engine/storage/bytes.h"

namespace Kelvo::Lumora::Town {

// The asset keys of a town's view and of its data.
std::string TownKey(int townId);
std::string TownDataKey(int townId);

// One building. Level 0 is not built yet.
struct TownItemModel {
  int MaxLevel() const { return static_cast<int>(costs.size()); }
  bool IsEmpty() const { return level == 0; }
  bool ReachedMaxLevel() const { return level == MaxLevel(); }
  int GetRemainingUpgrade() const { return MaxLevel() - level; }

  // Of the last step built, or of the first.
  int CurrentPrice() const;
  // Of the next step, or of the last.
  int UpgradePrice() const;
  // Of all steps left.
  int CompletePrice() const;
  bool CanUpgradeItem(int balance) const { return !ReachedMaxLevel() && balance >= UpgradePrice(); }
  std::string ToString() const;

  // Also its index among the town's items.
  int id = 0;
  int level = 0;
  // The hammers that each step costs.
  std::vector<uint8_t> costs;
};

// Boosters for completing a town.
struct RewardModel {
  BoosterType type = BoosterType::None;
  int64_t amount = 0;
};

// The current town: its designed items and rewards, with the player's progress. It raises no events.
class TownModel final : public Object {
 public:
  // Takes a town's data asset, with nothing built. Throws std::invalid_argument, and changes nothing, if it is damaged.
  void Update(ByteSpan townData);
  void SetUserData(const Player::UserTownData& progress);

  int Id() const { return _id; }
  int AssetId() const { return _assetId; }
  int NextTownId() const { return _assetId + 1; }
  std::vector<TownItemModel>& Items() { return _items; }
  const std::vector<TownItemModel>& Items() const { return _items; }
  const std::vector<RewardModel>& Rewards() const { return _rewards; }
  // As PlayerUpdate::townItemLevels takes them.
  std::vector<uint8_t> Levels() const;

  // Also true while no town is loaded.
  bool IsCompleted() const { return GetRemainingUpgrade() == 0; }
  bool NeedLastItemToComplete() const { return GetRemainingUpgrade() == 1; }
  bool IsFreshTown() const { return CurrentStep() == 0; }
  int GetRemainingUpgrade() const;
  int CurrentStep() const;
  int TotalStepToComplete() const;
  int RemainingCostToCompleteCurrentTown() const;
  // How many of the cheapest steps left the hammers pay for, whatever their order within an item.
  int HowManyItemsCanBeUpgradedWith(int hammerCount) const;
  bool CanBuildAnyItem(int hammerBalance) const;

  // "2,0,1,0,0,".
  std::string ItemLevels() const;
  std::string ToString() const;

  // Of the town view now shown; levels are played in front of them.
  Sprite backgroundSprite;
  Sprite backgroundSpriteBlur;
  bool isLevelOpenedInSession = false;

 private:
  std::vector<uint8_t> GetAllUpgradeCosts() const;

  int _id = 0;
  int _assetId = 0;
  std::vector<TownItemModel> _items;
  std::vector<RewardModel> _rewards;
};

}  // namespace Kelvo::Lumora::Town
