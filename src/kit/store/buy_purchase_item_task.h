#pragma once

#include "foundation/tasks/base_task.h"
#include "kit/store/i_purchase_service.h"

namespace Kelvo::Lumora::Services {

// Buys one product and yields whether that succeeded. An empty id yields false.
class BuyPurchaseItemTask final : public BaseTask<bool> {
 public:
  explicit BuyPurchaseItemTask(std::string productId) : _productId(std::move(productId)) {}

  Task<bool> Execute() override;
  const PurchaseResult& GetPurchaseResult() const { return _result; }

 private:
  Inject<IPurchaseService> _service{this};
  std::string _productId;
  PurchaseResult _result;
};

}  // namespace Kelvo::Lumora::Services
