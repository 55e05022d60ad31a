/*
 * Asks the server for the shop's contents and has it verify receipts. RetrieveItems loads the
 * reply into the model and returns the catalog of product ids; VerifyReceipt sends one purchase
 * and turns the answer into a result that tells whether to complete the transaction and what was
 * granted. Failed calls are logged and come back as values, nullopt from the first and a result
 * without rewards added from the second.
 */
#include "app/shop/network/shop_services.h"

#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Shop {

Task<std::optional<std::set<std::string>>> RemoteItemRetrieveService::RetrieveItems() {
  const auto reply = co_await Post<Wire::ListPurchasePackagesResponseT>("/shop", Wire::ListPurchasePackagesRequestT());
  if (!reply) {
    KelvoLogger::Error("[ListPurchasePackagesResponse] Failed. Error status code: {0}", reply.Failure().ToString());
    co_return std::nullopt;
  }
  try {
    // Update changes nothing when it throws, so after a reply that cannot be read the model keeps
    // its earlier offerings.
    _model->Update(*reply);
  } catch (const std::invalid_argument& error) {
    KelvoLogger::Error(
        "[ListPurchasePackagesResponse]: Cannot parse ListPurchasePackagesResponse. Exception thrown: \n{0}",
        error.what());
    co_return std::nullopt;
  }
  KelvoLogger::Info("[ListPurchasePackagesResponse]: PurchaseModel = {0}", _model->ToString());

  // The model already holds the new offerings by now; an empty catalog gives nullopt without
  // undoing that update.
  if (_model->Current().catalog.empty()) {
    KelvoLogger::Warn(
        "[ListPurchasePackagesResponse] Catalog is empty or null. PMPurchaseModel updated with empty product list.");
    co_return std::nullopt;
  }
  KelvoLogger::Info(
      "[ListPurchasePackagesResponse] Items are successfully retrieved. PMPurchaseModel is successfully updated.");
  co_return _model->Current().catalog;
}

Task<Services::VerificationResult> RemoteReceiptVerificationService::VerifyReceipt(Services::VerificationItem item) {
  Wire::ProcessPaymentRequestT request;
  request.platform = Wire::Platform::GOOGLE;
  request.transaction_id = item.transactionId;
  request.payload = item.payload;
  request.offer_id = item.offerId;
  const auto reply = co_await Post<Wire::ProcessPaymentResponseT>("/payment", std::move(request));

  Services::VerificationResult result{.retried = item.retry, .item = item.item};
  if (!reply) {
    const Network::FlatWebFailure& failure = reply.Failure();
    KelvoLogger::Info("receipt verification failed, error status code: {}", failure.statusCode);
    KelvoLogger::Info("receipt verification failed, error result: {}", failure.resultString);
    KelvoLogger::Info("receipt verification failed, error type: {}", failure.ErrorName());
    // After a failure, the transaction is completed only when the server answered that
    // verification failed. Any other error leaves this false, so a purchase whose check did not
    // get through is not marked as finished.
    result.shouldCompleteTransaction = failure.errorType == Wire::ErrorType::PURCHASE_VERIFICATION_FAILED;
    co_return result;
  }

  KelvoLogger::Info("receipt verification success!");
  KelvoLogger::Info("receipt verification success, verified ProductId : {}", reply->product_id);
  KelvoLogger::Info("receipt verification success, verified TransactionId : {}", reply->transaction_id);
  KelvoLogger::Info("receipt verification success, verified Test : {0}", BoolText(reply->test));
  result.shouldCompleteTransaction = result.isSuccess = true;
  result.isTest = reply->test;
  for (const auto& reward : reply->items) {
    KelvoLogger::Info("verified reward type : {0}", EnumNameItemType(reward->type));
    // Copies each item, since the reply that holds them goes away with this coroutine while the
    // result lives on.
    result.rewards.push_back(std::make_shared<Wire::ItemT>(*reward));
  }
  co_return result;
}

}  // namespace Kelvo::Lumora::Shop
