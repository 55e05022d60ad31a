#pragma once

#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/store/i_purchase_service.h"

namespace Kelvo::Lumora::Services {

// Stands in front of the store: every purchase that it delivers is verified, reported and only then confirmed.
class PurchaseService final : public Object, public IPurchaseService {
 public:
  PurchaseService();

  Task<Products> Initialize(std::set<std::string> catalog) override;
  bool IsInitialized() const override { return _isInitialized; }
  void Purchase(const std::string& productId, std::int64_t offerId) override;
  bool PurchaseInitiated() const override { return _initiatedProductId.has_value(); }

 private:
  Task<> InitializeStore(Completion<Products> pending);
  Task<> FetchAdditionalProducts(std::vector<std::string> newIds, Completion<Products> pending);
  void RebuildProducts();
  Task<> ProcessPurchase(Platform::StoreProduct product);
  void OnPurchaseFailed(const std::string& sku, Platform::PurchaseFailureReason reason);
  // The offer that a sale of the product was started from, kept on the device until the store closes the sale.
  std::int64_t OfferOf(const std::string& productId) const;
  void KeepOffer(const std::string& productId, std::int64_t offerId);

  Inject<Platform::IStore> _store{this};
  Inject<IReceiptVerificationService> _verification{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  std::optional<Completion<Products>> _pendingInitialization;
  std::set<std::string> _catalog;
  Products _products;
  std::optional<std::string> _initiatedProductId;
  // The transactions whose receipts are with the server.
  std::set<std::string> _verifying;
  bool _isInitialized = false;
};

}  // namespace Kelvo::Lumora::Services
