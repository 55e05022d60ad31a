#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

namespace Kelvo::Platform {

enum class PurchaseFailureReason { Unknown, PurchasingUnavailable, ProductUnavailable, UserCancelled, PaymentDeclined };

struct StoreProduct {
  std::string id;
  std::string title;
  std::string description;
  // A plain number, such as "4.99".
  std::string price;
  std::string currency;
  bool isAvailable = true;
  // Of a purchase that has not been confirmed: JSON with the keys Store, TransactionID and Payload.
  std::string receipt;
};

// The phone's store. All products are consumable, and all answers come in a later frame.
class IStore {
 public:
  virtual ~IStore() = default;

  // Both yield the reason of a failure, or nothing. After `Initialize`, unconfirmed purchases are delivered again.
  virtual Task<std::optional<std::string>> Initialize(std::vector<std::string> productIds) = 0;
  virtual Task<std::optional<std::string>> FetchAdditionalProducts(std::vector<std::string> productIds) = 0;
  virtual std::vector<StoreProduct> Products() const = 0;

  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Until this is called, the store keeps the purchase open, across restarts.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;

  Event<StoreProduct> PurchaseDelivered;
  Event<std::string, PurchaseFailureReason> PurchaseFailed;
};

}  // namespace Kelvo::Platform
