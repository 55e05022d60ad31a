#pragma once

#include "foundation/tasks/base_task.h"
#include "kit/store/i_purchase_service.h"

namespace Kelvo::Lumora::Services {

// Buys one product and yields whether that succeeded. An empty id yields false.
class BuyPurchaseItemTask final : public BaseTask<bool> {
 public:
  // `offerId` names the popup offer that sells the product, if one does.
  explicit BuyPurchaseItemTask(std::string productId, std::int64_t offerId = 0)
      : _productId(std::move(productId)), _offerId(offerId) {}

  Task<bool> Execute() override;
  const PurchaseResult& GetPurchaseResult() const { return _result; }

 private:
  Inject<IPurchaseService> _service{this};
  std::string _productId;
  std::int64_t _offerId = 0;
  PurchaseResult _result;
};

}  // namespace Kelvo::Lumora::Services
