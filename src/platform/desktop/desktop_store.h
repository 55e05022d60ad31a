#pragma once

#include "platform/store.h"

namespace Kelvo::Platform {

// Sells everything that it is asked for, at the prices of the table "StorePrices", and charges nothing.
class DesktopStore final : public Object, public IStore {
 public:
  Task<std::optional<std::string>> Initialize(std::vector<std::string> productIds) override;
  Task<std::optional<std::string>> FetchAdditionalProducts(std::vector<std::string> productIds) override;
  std::vector<StoreProduct> Products() const override;
  void InitiatePurchase(const std::string& productId) override { Sell(productId).RunSilent(); }
  void ConfirmPendingPurchase(const std::string& transactionId) override;

  // What the store in the data folder of `owner` has sold, and how much of that it still delivers until it is
  // confirmed.
  struct Ledger {
    size_t sold = 0;
    size_t unconfirmed = 0;
  };
  static Ledger ReadLedger(const Object& owner);

 private:
  Task<> Sell(std::string productId);
  void Deliver(const std::string& productId, const std::string& transactionId);
  StoreProduct Describe(const std::string& productId) const;

  std::vector<std::string> _productIds;
};

}  // namespace Kelvo::Platform
