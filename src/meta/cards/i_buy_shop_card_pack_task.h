#pragma once

#include <optional>

#include "app/shop/model/pm_purchase_model.h"

namespace Kelvo::Lumora::Cards {

class IBuyShopCardPackTask {
 public:
  virtual ~IBuyShopCardPackTask() = default;

  // Has the server open the pack; nothing on a failure. The caller takes the coins.
  virtual Task<std::optional<Shop::RewardBaseModel>> Execute(Shop::PMCardPackPurchaseItem item) = 0;
};

}  // namespace Kelvo::Lumora::Cards
