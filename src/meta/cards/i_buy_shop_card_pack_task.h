#pragma once

#include <functional>
#include <optional>

#include "app/shop/model/pm_purchase_model.h"

namespace Kelvo::Lumora::Cards {

class IBuyShopCardPackTask {
 public:
  virtual ~IBuyShopCardPackTask() = default;

  // Has the server open the pack; nothing on a failure or after 15 s. The pack's coins are taken where the pack is
  // given to the player, so a reply that comes later is paid for too; the pack it gives is handed to `onLate`.
  virtual Task<std::optional<Shop::RewardBaseModel>> Execute(
      Shop::PMCardPackPurchaseItem item, std::function<void(const Shop::RewardBaseModel&)> onLate) = 0;
};

}  // namespace Kelvo::Lumora::Cards
