/*
 * Sells through a sheet and keeps each sale in a saved map of open purchases until it is
 * confirmed. Sell saves a purchase and then delivers it, and Initialize delivers again whatever is
 * still open, so a sale survives a restart in between. ConfirmPendingPurchase moves a sale from
 * the map to the log of confirmed ones. The map is loaded from its file by each method that needs
 * it; only the product ids stay in memory.
 */
#include "platform/desktop/desktop_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "engine/text/terms.h"
#include "foundation/util/guid.h"
#include "platform/desktop/record_file.h"
#include "platform/desktop/sheet.h"

namespace Kelvo::Platform {

namespace {

// Product ids by transaction id.
constexpr char OpenPurchases[] = "open_purchases";
// A line for each transaction confirmed. It is written before the transaction leaves the open ones, so that each sale
// is always in one or both.
constexpr char ConfirmedPurchases[] = "confirmed_purchases";

Json LoadOpenPurchases(const Object& store) { return LoadState(store, OpenPurchases, Json::object()); }

// The payload is JSON inside a JSON string, so a reader parses twice: for the product "gems",
// Payload is the text {"productId":"gems"}.
std::string ReceiptOf(const std::string& productId, const std::string& transactionId) {
  const Json payload{{"productId", productId}};
  return Json{{"Store", "TestStore"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}.dump();
}

}  // namespace

Task<std::optional<std::string>> DesktopStore::Initialize(std::vector<std::string> productIds) {
  _productIds.clear();
  co_await FetchAdditionalProducts(std::move(productIds));
  // The lambda holds its own copy of the map, so a handler that confirms a purchase during the
  // loop changes the file but not what is being iterated.
  After(
      0,
      [this, open = LoadOpenPurchases(*this)] {
        for (const auto& purchase : open.items()) Deliver(purchase.value(), purchase.key());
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
  const Json open = LoadOpenPurchases(*this);
  std::vector<StoreProduct> products;
  for (const std::string& id : _productIds) {
    StoreProduct& product = products.emplace_back(Describe(id));
    for (const auto& purchase : open.items()) {
      // There is room for one receipt only. Of two open purchases of the same product the later
      // one wins, as ordered_json keeps the order of insertion.
      if (purchase.value() == id) product.receipt = ReceiptOf(id, purchase.key());
    }
  }
  return products;
}

void DesktopStore::ConfirmPendingPurchase(const std::string& transactionId) {
  Json open = LoadOpenPurchases(*this);
  // A transaction that is unknown or already confirmed is ignored, so confirming twice adds no
  // second line.
  if (!open.contains(transactionId)) return;
  AppendRecord(*this, ConfirmedPurchases, {{"transaction", transactionId}});
  open.erase(transactionId);
  SaveState(*this, OpenPurchases, open);
}

DesktopStore::Ledger DesktopStore::ReadLedger(const Object& owner) {
  const Json open = LoadOpenPurchases(owner);
  // A set, because a stop between the two writes of ConfirmPendingPurchase leaves a transaction in
  // both files. With A and B open and A and C confirmed, 3 are sold and 2 unconfirmed.
  std::set<std::string> sold;
  for (const auto& purchase : open.items()) sold.insert(purchase.key());
  for (const Json& record : LoadRecords(owner, ConfirmedPurchases)) {
    if (record.is_object()) sold.insert(record.value("transaction", ""));
  }
  return {.sold = sold.size(), .unconfirmed = open.size()};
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
  // Loaded after the sheet is answered, since a confirmation may have changed the file meanwhile.
  // It is saved before Deliver, so that a handler can confirm at once and a crash leaves the
  // purchase for Initialize.
  Json open = LoadOpenPurchases(*this);
  open[transactionId] = productId;
  SaveState(*this, OpenPurchases, open);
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
  product.id = productId;
  // The store lists its own title for each product, in the player's language, as a phone's store would.
  product.title = GetScope().Resolve<Terms>().Find("Platform/product_" + productId).value_or(productId);
  // The default price is read even when the product has its own, so the table must always have
  // one.
  product.price = table.at("prices").value(productId, table.at("default").get<std::string>());
  product.currency = table.at("currency");
  return product;
}

}  // namespace Kelvo::Platform
