#include "platform/desktop/desktop_store.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "foundation/util/guid.h"
#include "platform/desktop/record_file.h"
#include "platform/desktop/sheet.h"

namespace Kelvo::Platform {

namespace {

// Every transaction sold, by its id, with its product and whether it has been confirmed. One file holds both, as a
// store's order history does, so a sale and its being open are written together.
constexpr char Purchases[] = "purchases";

Json LoadPurchases(const Object& store) { return LoadState(store, Purchases, Json::object()); }

// Product ids by transaction id, of those sold and not yet confirmed.
std::map<std::string, std::string> OpenPurchases(const Object& store) {
  std::map<std::string, std::string> open;
  const Json purchases = LoadPurchases(store);
  for (const auto& purchase : purchases.items()) {
    const Json& sale = purchase.value();
    if (sale.is_object() && !sale.value("confirmed", true)) open[purchase.key()] = sale.value("product", "");
  }
  return open;
}

std::string ReceiptOf(const std::string& productId, const std::string& transactionId) {
  const Json payload{{"productId", productId}};
  return Json{{"Store", "TestStore"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}.dump();
}

}  // namespace

Task<std::optional<std::string>> DesktopStore::Initialize(std::vector<std::string> productIds) {
  _productIds.clear();
  co_await FetchAdditionalProducts(std::move(productIds));
  After(
      0,
      [this, open = OpenPurchases(*this)] {
        for (const auto& [transactionId, productId] : open) Deliver(productId, transactionId);
      },
      Clock::Unscaled);
  co_return std::nullopt;
}

Task<std::optional<std::string>> DesktopStore::FetchAdditionalProducts(std::vector<std::string> productIds) {
  co_await NextFrame();
  for (const std::string& id : productIds) {
    if (std::ranges::find(_productIds, id) == _productIds.end()) _productIds.push_back(id);
  }
  co_return std::nullopt;
}

std::vector<StoreProduct> DesktopStore::Products() const {
  const auto open = OpenPurchases(*this);
  std::vector<StoreProduct> products;
  for (const std::string& id : _productIds) {
    StoreProduct& product = products.emplace_back(Describe(id));
    for (const auto& [transactionId, productId] : open) {
      if (productId == id) product.receipt = ReceiptOf(id, transactionId);
    }
  }
  return products;
}

void DesktopStore::ConfirmPendingPurchase(const std::string& transactionId) {
  Json purchases = LoadPurchases(*this);
  if (!purchases.contains(transactionId) || !purchases[transactionId].is_object()) return;
  purchases[transactionId]["confirmed"] = true;
  SaveState(*this, Purchases, purchases);
}

DesktopStore::Ledger DesktopStore::ReadLedger(const Object& owner) {
  return {.sold = LoadPurchases(owner).size(), .unconfirmed = OpenPurchases(owner).size()};
}

Task<> DesktopStore::Sell(std::string productId) {
  const StoreProduct product = Describe(productId);
  const std::string offer = fmt::format("{}\n{} {}", product.title, product.price, product.currency);
  const std::string choice = co_await Ask(*this, {"Platform/purchase_heading", offer, {"Buy", "Decline", "Cancel"}});
  if (choice != "Buy") {
    PurchaseFailed.Raise(
        productId, choice == "Cancel" ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined);
    co_return;
  }
  const std::string transactionId = NewGuid();
  Json purchases = LoadPurchases(*this);
  purchases[transactionId] = {{"product", productId}, {"confirmed", false}};
  SaveState(*this, Purchases, purchases);
  Deliver(productId, transactionId);
}

void DesktopStore::Deliver(const std::string& productId, const std::string& transactionId) {
  StoreProduct product = Describe(productId);
  product.receipt = ReceiptOf(productId, transactionId);
  PurchaseDelivered.Raise(product);
}

StoreProduct DesktopStore::Describe(const std::string& productId) const {
  const Json table = Json::parse(GetScope().Resolve<AssetStore>().LoadText("StorePrices"));
  StoreProduct product;
  product.id = product.title = productId;
  product.price = table.at("prices").value(productId, table.at("default").get<std::string>());
  product.currency = table.at("currency");
  return product;
}

}  // namespace Kelvo::Platform
