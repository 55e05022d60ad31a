#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core.h"
#include "platform/store.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Services {

// A product as the store reports it.
struct PurchaseItem {
  bool IsValid() const { return !productId.empty() && !price.empty() && !currency.empty(); }
  std::string ToString() const;

  std::string productId;
  std::string title;
  std::string description;
  // Without a currency symbol: "4.99".
  std::string price;
  std::string currency;
};

// The base of the game's catalogue items.
struct BasePurchaseItem {
  virtual ~BasePurchaseItem() = default;

  const std::string& ProductId() const { return product.productId; }
  std::string FullPrice() const { return product.price + " " + product.currency; }

  // Empty until the store has reported it.
  PurchaseItem product;
};

enum class KelvoPurchaseFailureReason {
  None,
  PaymentFailed,
  VerificationFailed,
  UserCancelled,
  InitializationFailed,
  Unknown
};

using PurchaseRewards = std::vector<std::shared_ptr<const Wire::ItemT>>;

struct PurchaseResult {
  std::string ToString() const;

  bool isSuccess = false;
  // Not started in this run: the store has delivered it again.
  bool isRetry = false;
  bool isTest = false;
  // The server turned the receipt down for good, and the store closes the sale.
  bool isRefused = false;
  std::string sku = {};
  KelvoPurchaseFailureReason failReason = KelvoPurchaseFailureReason::None;
  Platform::PurchaseFailureReason engineFailureReason = Platform::PurchaseFailureReason::Unknown;
  // Of a delivered purchase. Whoever grants the rewards saves it with them, and grants nothing for an id already saved.
  std::string transactionId = {};
  PurchaseRewards rewards = {};
};

struct VerificationItem {
  std::string item;
  std::string transactionId;
  std::string payload;
  bool retry = false;
  // The popup offer or journey season that it was bought for, or 0.
  std::int64_t offerId = 0;
};

struct VerificationResult {
  bool retried = false;
  std::string item = {};
  // Whether to confirm the purchase to the store. If not, it is delivered again in the next run.
  bool shouldCompleteTransaction = false;
  bool isSuccess = false;
  bool isTest = false;
  PurchaseRewards rewards = {};
};

class IReceiptVerificationService {
 public:
  virtual ~IReceiptVerificationService() = default;

  virtual Task<VerificationResult> VerifyReceipt(VerificationItem item) = 0;
};

class IItemRetrieveService {
 public:
  virtual ~IItemRetrieveService() = default;

  // The product ids on sale, or nothing on a failure.
  virtual Task<std::optional<std::set<std::string>>> RetrieveItems() = 0;
};

class IPurchaseService {
 public:
  using Products = std::optional<std::vector<PurchaseItem>>;

  virtual ~IPurchaseService() = default;

  // Starts the store, or adds the ids that are new. Yields nothing if the store does not answer.
  virtual Task<Products> Initialize(std::set<std::string> catalog) = 0;
  virtual bool IsInitialized() const = 0;
  // The outcome, a refusal too, arrives through `OnResult`. `offerId` names the popup offer that sells the product,
  // or the journey season that a pass is for, if there is one: its receipt tells the server so whenever it is
  // delivered, at a later start too.
  virtual void Purchase(const std::string& productId, std::int64_t offerId = 0) = 0;
  virtual bool PurchaseInitiated() const = 0;

  // A purchase is confirmed to the store only after the handlers have returned, so one of them must grant and save the
  // rewards before it does. A kill in between then loses nothing.
  Event<PurchaseResult> OnResult;
};

}  // namespace Kelvo::Lumora::Services
