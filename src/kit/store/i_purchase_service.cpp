/*
 * Renders store items and purchase outcomes as one line of text for logs. The text of a result
 * leaves out `isRefused` and the rewards, so a refusal shows only through the other fields.
 * Arguments fill the placeholders by position, so the two must be changed together.
 */
#include "kit/store/i_purchase_service.h"

#include <fmt/format.h>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

std::string PurchaseItem::ToString() const {
  return fmt::format("ProductId: {}, Title: {}, Desc: {}, Price: {}, Currency: {}", productId, title, description,
                     price, currency);
}

std::string PurchaseResult::ToString() const {
  return fmt::format(
      "IsSuccess: {}, IsRetry: {}, IsTest: {}, Sku: {}, FailReason: {}, EngineFailureReason: {}, StorePurchaseId: {}",
      BoolText(isSuccess), BoolText(isRetry), BoolText(isTest), sku, EnumName(failReason),
      EnumName(engineFailureReason), transactionId);
}

}  // namespace Kelvo::Lumora::Services
