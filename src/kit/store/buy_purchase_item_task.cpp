#include "kit/store/buy_purchase_item_task.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

Task<bool> BuyPurchaseItemTask::Execute() {
  KelvoLogger::Info("[BuyPurchaseItemTask] purchase starting...");
  if (_productId.empty()) co_return false;

  // A purchase of an earlier run may be reported meanwhile. It says nothing about this one.
  const Completion<PurchaseResult> outcome;
  _service->OnResult.Subscribe(this, [this, outcome](const PurchaseResult& result) {
    if (result.sku == _productId && !result.isRetry) outcome.Resolve(result);
  });
  _service->Purchase(_productId, _offerId);
  _result = co_await outcome;
  _service->OnResult.Unsubscribe(this);
  KelvoLogger::Info("[BuyPurchaseItemTask] purchase completed on Web server! isSuccess = {0}",
                    BoolText(_result.isSuccess));
  co_return _result.isSuccess;
}

}  // namespace Kelvo::Lumora::Services
