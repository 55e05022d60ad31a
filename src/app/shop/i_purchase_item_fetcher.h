#pragma once

namespace Kelvo::Lumora::Shop {

// Keeps the shop's catalogue fresh.
class IPurchaseItemFetcher {
 public:
  virtual ~IPurchaseItemFetcher() = default;

  virtual void FetchShopItemsImmediately() = 0;
  // Holds until the next `Resume` or the next login.
  virtual void Pause() = 0;
  // Does nothing while it is active, or while the game restarts.
  virtual void Resume(bool fetchImmediately) = 0;
  virtual bool IsActive() const = 0;
};

}  // namespace Kelvo::Lumora::Shop
