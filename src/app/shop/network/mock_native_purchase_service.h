#pragma once

#include "kit/store/i_purchase_service.h"

namespace Kelvo::Lumora::Shop {

// A store for running without one: it lists six coin packs, whatever it is asked for, and grants every purchase, of
// any product, with no receipt to verify.
class MockNativePurchaseService final : public Object, public Services::IPurchaseService {
 public:
  Task<Products> Initialize(std::set<std::string> catalog) override;
  bool IsInitialized() const override { return _isInitialized; }
  void Purchase(const std::string& productId, std::int64_t offerId) override;
  bool PurchaseInitiated() const override { return _purchaseInitiated; }

 private:
  Task<> Grant(std::string productId);

  bool _isInitialized = false;
  bool _purchaseInitiated = false;
};

}  // namespace Kelvo::Lumora::Shop
