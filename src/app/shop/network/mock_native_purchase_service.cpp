/*
 * Plays a store with fixed products and short waits. Initialize reports ready after one second,
 * and Purchase starts Grant, which raises a successful result after half a second.
 */
#include "app/shop/network/mock_native_purchase_service.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr float StartSeconds = 1;
constexpr float PurchaseSeconds = 0.5f;
constexpr const char* Currency = "TRY";

Services::PurchaseItem Product(const char* title, const char* price, const char* productId) {
  return {.productId = productId, .title = title, .description = title, .price = price, .currency = Currency};
}

}  // namespace

Task<Services::IPurchaseService::Products> MockNativePurchaseService::Initialize(std::set<std::string>) {
  co_await Delay(StartSeconds);
  _isInitialized = true;
  co_return std::vector{
      Product("Large Coin Pack", "364.62", "large_coin_pack_pm"),
      Product("Medium Coin Pack", "182.22", "medium_coin_pack_pm"),
      Product("Mega Coin Pack", "911.82", "mega_coin_pack_pm"),
      Product("Mini Coin Pack", "36.30", "mini_coin_pack_pm"),
      Product("Small Coin Pack", "91.02", "small_coin_pack_pm"),
      Product("Xlarge Coin Pack", "547.12", "xlarge_coin_pack_pm"),
  };
}

// Grant takes the id by value, so the task keeps its own copy across the delay even if the
// caller's string is gone by then.
void MockNativePurchaseService::Purchase(const std::string& productId, std::int64_t) { Grant(productId).RunSilent(); }

Task<> MockNativePurchaseService::Grant(std::string productId) {
  _purchaseInitiated = true;
  co_await Delay(PurchaseSeconds);
  // The flag is cleared only after Raise returns, so code running inside it still sees a purchase
  // under way.
  OnResult.Raise({.isSuccess = true, .sku = std::move(productId)});
  _purchaseInitiated = false;
}

}  // namespace Kelvo::Lumora::Shop
