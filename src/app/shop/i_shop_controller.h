#pragma once

#include <functional>
#include <optional>

#include "analytics/currency_locations.h"
#include "app/shop/model/shop_placement.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/main_scene/i_main_menu_item.h"

namespace Kelvo::Lumora::Shop {

// Where the list starts when the shop opens.
enum class ShopSection { Coin, Pack, CardPack };

// What happens to the header when the shop closes.
enum class PostHeaderState { KeepVisible, AnimatedDismiss, InstantDismiss };

struct ShopRequest {
  ShopPlacement placement = ShopPlacement::None;
  Analytics::EarnLocation earnCurrencyLocation = Analytics::EarnLocation::ShopCoinHeader;
  // At once, for a caller that holds the action queue itself.
  bool internalShow = false;
  // With what was bought for money, at most once.
  std::function<void(const RewardList&)> onPurchaseSuccess{};
  PostHeaderState postHeaderState = PostHeaderState::KeepVisible;
  std::function<void()> onShown{};
  ShopSection section = ShopSection::Coin;
};

class IShopController : public MainScene::IMainMenuItem {
 public:
  // Ends when the shop has closed, or has turned out not to open.
  virtual Task<> TryShowShop(ShopRequest request) = 0;
};

}  // namespace Kelvo::Lumora::Shop
