#pragma once

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Shop {

// What coins buy. Each returns whether the player had enough, and then has taken them.
class IInGamePurchaseController {
 public:
  static constexpr int BoosterAmountPerPurchase = 3;

  virtual ~IInGamePurchaseController() = default;

  // These two also grant what was bought.
  virtual bool PurchaseLifeRefill() = 0;
  virtual bool PurchaseBooster(BoosterType type, bool animate) = 0;

  virtual bool PurchasePlayOn(int cost) = 0;
  virtual bool PurchaseCardPack(int64_t cost, CardPackType cardPackType) = 0;
};

}  // namespace Kelvo::Lumora::Shop
