#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/model/booster_type.h"

namespace Kelvo::Lumora::Wire {
struct CostT;
struct ItemCostT;
}  // namespace Kelvo::Lumora::Wire

namespace Kelvo::Lumora::Services {
struct BasePurchaseItem;
}

namespace Kelvo::Lumora::Shop {

// Numbered unlike the server's cost and item types.
enum class CostType : int16_t { None, Life, Coin, Star, Booster, Mod, Hammer, CardPack, Purchase, Ad };

// The price of an action; paying it is the feature's business. The default value is free.
struct CostBaseModel {
  // May go past the required count.
  void IncreaseWatchCount() { ++watchedAdCount; }
  std::string ToString() const;

  CostType type = CostType::None;
  // How many items or boosters are charged; 0 for a purchase and for ads.
  int64_t amount = 0;

  // For CostType::Booster.
  BoosterType boosterType = BoosterType::None;

  // For CostType::Purchase. The catalogue item is null until a feature has looked it up.
  std::string productId;
  std::shared_ptr<Services::BasePurchaseItem> purchaseItem;

  // For CostType::Ad.
  int requiredAdWatchCount = 0;
  int watchedAdCount = 0;
};

// Both give nothing for a price in modifiers or card packs. They throw std::out_of_range for a kind that the game
// cannot charge, and std::invalid_argument for a record that lacks the details its kind calls for.
namespace CostHelper {

std::optional<CostBaseModel> CreateCostModel(const Wire::CostT& cost);
std::optional<CostBaseModel> UnpackCostItemModel(const Wire::ItemCostT& cost);

}  // namespace CostHelper
}  // namespace Kelvo::Lumora::Shop
