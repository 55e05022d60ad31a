/*
 * Runs in-app sales from the store's product list to the server's verdict. Initialize loads the
 * catalog, and Purchase either starts a sale or rechecks one that is still open. The store answers
 * through the two events subscribed in the constructor: a delivered purchase goes to the server
 * for verification, and listeners learn the outcome through OnResult. A purchase is confirmed to
 * the store just when the server says it may be completed; until then it stays open. The offer of
 * each open sale is persisted, so that a delivery in a later run can still name it.
 */
#include "app/services/store/purchase_service.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

namespace {

using Platform::PurchaseFailureReason;

// Limits how long one Initialize call waits for its own store request.
constexpr float InitializationTimeoutSeconds = 60;
// The offer of each product whose sale is open, by product id. A product has one open sale at most, since another tap
// on it checks that sale again. The device's, as the store's open sales are.
constexpr char OpenSaleOffersKey[] = "OpenSaleOffers";
constexpr std::string_view FetcherTag = "[PurchaseService] [AdditionalProductFetcher] - ";

template <class... Args>
void Log(fmt::format_string<const Args&...> format, const Args&... args) {
  KelvoLogger::Info("[PurchaseService] - {}", fmt::format(format, args...));
}

// Gives an empty string for a missing field, a field that is not a string, or a receipt that did
// not parse, since find on a non-object yields end().
std::string ReceiptField(const nlohmann::json& receipt, const char* name) {
  const auto field = receipt.find(name);
  return field != receipt.end() && field->is_string() ? field->get<std::string>() : "";
}

}  // namespace

// Subscribed on construction, ahead of any Initialize, so that purchases the store delivers while
// it starts are not missed.
PurchaseService::PurchaseService() {
  _store->PurchaseDelivered.Subscribe(this, &PurchaseService::ProcessPurchase);
  _store->PurchaseFailed.Subscribe(this, &PurchaseService::OnPurchaseFailed);
}

// Callers that come with the same catalog share one request and its result. A changed catalog
// waits for the running request, then fetches just the new ids. The first call counts as
// unchanged, because no catalog is stored yet.
Task<IPurchaseService::Products> PurchaseService::Initialize(std::set<std::string> catalog) {
  const bool isChanged = !_catalog.empty() && _catalog != catalog;
  Log("[Initialize] Trying to initialize. isCatalogChanged: {0}", BoolText(isChanged));
  // A loop, because several callers may wake from the same request: the first to go on starts a
  // new one, and the others have to wait for that too.
  while (_pendingInitialization && !_pendingInitialization->IsDone()) {
    Log("[Initialize] Initialize task is already in progress, waiting for task to complete. isCatalogChanged: {0}",
        BoolText(isChanged));
    const Products products = co_await _pendingInitialization->GetTask();
    if (!isChanged) co_return products;
  }
  if (_isInitialized) {
    Log("[Initialize] Already initialized. isCatalogChanged: {0}", BoolText(isChanged));
    if (!isChanged) co_return _products;
  }

  // Copies share one completion: the coroutine started below resolves it, this call awaits it, and
  // later callers find it through the member.
  const Completion<Products> pending = _pendingInitialization.emplace();
  std::vector<std::string> newIds;
  // Needs both ranges sorted, which std::set ensures. Going from {a, b} to {b, c} yields just c;
  // the dropped a is not reported.
  std::ranges::set_difference(catalog, _catalog, std::back_inserter(newIds));
  // Has to precede the start below, as InitializeStore reads the catalog from the member. The ids
  // were compared with the old one just before.
  _catalog = std::move(catalog);
  (isChanged ? FetchAdditionalProducts(newIds, pending) : InitializeStore(pending)).RunSilent();
  // On a timeout the completion is resolved with an unset product list, so that other callers
  // waiting on it are released as well.
  if (!co_await EndsWithin(pending.GetTask(), InitializationTimeoutSeconds)) pending.Resolve(Products());
  co_return pending.GetTask().Result();
}

// The service counts as initialized just when the store returns at least one product. After a
// failure or an empty list, another Initialize with the same catalog asks the store again.
Task<> PurchaseService::InitializeStore(Completion<Products> pending) {
  Log("[Initialize] The store's initialization started.");
  if (const auto failure = co_await _store->Initialize({_catalog.begin(), _catalog.end()})) {
    Log("The store's initialization failed: {}", *failure);
    OnResult.Raise({.failReason = KelvoPurchaseFailureReason::InitializationFailed});
  } else if (_store->Products().empty()) {
    Log("The store initialized with an empty product array.");
  } else {
    _isInitialized = true;
    RebuildProducts();
  }
  // Reached on each path, as waiting callers would otherwise sit out the whole timeout.
  pending.Resolve(_products);
}

// Each failure is just logged, and the callers get the product list as it stood before.
Task<> PurchaseService::FetchAdditionalProducts(std::vector<std::string> newIds, Completion<Products> pending) {
  if (!_isInitialized) {
    KelvoLogger::Warn("{}Purchase SDK is not initialized yet", FetcherTag);
  } else if (newIds.empty()) {
    KelvoLogger::Warn("{}product list is empty.", FetcherTag);
  } else {
    KelvoLogger::Info("{}Fetching additional products => [{}]", FetcherTag, fmt::to_string(fmt::join(newIds, ",")));
    if (const auto failure = co_await _store->FetchAdditionalProducts(newIds)) {
      KelvoLogger::Warn("{}product fetched Failed. Reason: {}", FetcherTag, *failure);
    } else {
      KelvoLogger::Info("{}products are fetched successfully.", FetcherTag);
      RebuildProducts();
    }
  }
  pending.Resolve(_products);
}

// Starts from a fresh list, because the store returns its earlier products along with the added
// ones. A product with a receipt is not processed here; it arrives through PurchaseDelivered.
void PurchaseService::RebuildProducts() {
  _products.emplace();
  for (const Platform::StoreProduct& product : _store->Products()) {
    _products->push_back({product.id, product.title, product.description, product.price, product.currency});
    Log("purchaseItem : {0}", _products->back().ToString());
    if (!product.receipt.empty())
      Log("{} has an unfinished receipt, which the store will deliver shortly.", product.id);
  }
}

// Returns nothing: the outcome comes through OnResult, at once for a product that can't be sold
// and later for a sale or a recheck.
void PurchaseService::Purchase(const std::string& productId, std::int64_t offerId) {
  if (!_isInitialized) {
    Log("[Purchase] Purchase failed, not initialized.");
    OnResult.Raise({.sku = productId,
                    .failReason = KelvoPurchaseFailureReason::InitializationFailed,
                    .engineFailureReason = PurchaseFailureReason::PurchasingUnavailable});
    return;
  }
  // One snapshot serves both searches, and the open sale found below points into it, so it must
  // outlive that use.
  const std::vector<Platform::StoreProduct> products = _store->Products();
  const auto isOnSale = [&](const Platform::StoreProduct& product) {
    return product.id == productId && product.isAvailable;
  };
  if (std::ranges::none_of(products, isOnSale)) {
    Log("Purchase failed. Not purchasing product : {0}, either is not found or is not available for purchase",
        productId);
    OnResult.Raise({.sku = productId,
                    .failReason = KelvoPurchaseFailureReason::Unknown,
                    .engineFailureReason = PurchaseFailureReason::ProductUnavailable});
    return;
  }
  // A sale that the server has not accepted yet, for want of a connection or of its answer, is still open at the
  // store: checking it again grants it, where a second sale would charge the player twice.
  const auto open = std::ranges::find_if(products, [&](const Platform::StoreProduct& product) {
    return product.id == productId && !product.receipt.empty();
  });
  if (open != products.end()) {
    Log("{0} has an unfinished purchase, which is verified again instead of a new one.", productId);
    // Set before ProcessPurchase, which compares it with the product to tell the player's own tap
    // from a redelivery. The offer passed in is not used on this path: a sale opened with offer 7
    // is checked with 7 even if this tap came with 9.
    _initiatedProductId = productId;
    // One that is being verified already reports its outcome soon.
    if (!_verifying.contains(ReceiptField(nlohmann::json::parse(open->receipt, nullptr, false), "TransactionID")))
      ProcessPurchase(*open).RunSilent();
    return;
  }
  Log("Purchasing product asynchronously: {0}", productId);
  _initiatedProductId = productId;
  // Written down before the sale, which a kill may leave to be delivered at a later start.
  KeepOffer(productId, offerId);
  _store->InitiatePurchase(productId);
}

// Takes the product by value, since the coroutine goes on after the caller's list or the store's
// event is gone.
Task<> PurchaseService::ProcessPurchase(Platform::StoreProduct product) {
  const auto receipt = nlohmann::json::parse(product.receipt, nullptr, /*allow_exceptions=*/false);
  // A purchase counts as a retry unless the player's latest tap was on this product. One delivered
  // at start-up, with no tap yet, is therefore a retry.
  const VerificationItem item{.item = product.id,
                              .transactionId = ReceiptField(receipt, "TransactionID"),
                              .payload = ReceiptField(receipt, "Payload"),
                              .retry = _initiatedProductId != product.id,
                              .offerId = OfferOf(product.id)};
  Log("Processing purchase of {}, retry: {}, store: {}, transaction: {}", item.item, BoolText(item.retry),
      ReceiptField(receipt, "Store"), item.transactionId);
  // Cleared once the item is built, so that a later delivery of the same product counts as a
  // retry.
  if (!item.retry) _initiatedProductId.reset();

  // Marks the transaction while the server is being asked, so that another tap in Purchase does
  // not send it twice. It is removed before the result is raised, which lets a listener start a
  // new check.
  _verifying.insert(item.transactionId);
  const VerificationResult result = co_await _verification->VerifyReceipt(item);
  _verifying.erase(item.transactionId);
  Log("verification {0} for item : {1}, retry: {2}", result.isSuccess ? "Success" : "Fail", result.item,
      BoolText(result.retried));
  // A failure that may still be completed is a refusal: the server has settled the sale, and it is
  // closed below. A failure that may not be completed leaves the sale open for another check.
  OnResult.Raise({.isSuccess = result.isSuccess,
                  .isRetry = result.retried,
                  .isTest = result.isTest,
                  .isRefused = !result.isSuccess && result.shouldCompleteTransaction,
                  .sku = result.item,
                  .failReason = result.isSuccess ? KelvoPurchaseFailureReason::None
                                                 : KelvoPurchaseFailureReason::VerificationFailed,
                  .transactionId = item.transactionId,
                  .rewards = result.rewards});

  // Only now are the rewards saved. Until the store hears this, a kill makes it deliver the purchase again.
  if (!result.shouldCompleteTransaction) co_return;
  Log("verified item name : {}", result.item);
  if (result.retried) Log("Purchase verification retried and completed for : {}", result.item);
  // Confirmed before the offer is dropped: if the process ends between the two, the store has its
  // answer, whereas the other order could bring the purchase back without its offer.
  _store->ConfirmPendingPurchase(item.transactionId);
  KeepOffer(item.item, 0);
}

// Returns 0 for no offer, which also covers stored text that is empty, malformed or not an object,
// and a value that is not an integer.
std::int64_t PurchaseService::OfferOf(const std::string& productId) const {
  const auto offers = nlohmann::json::parse(_persistence->GetString(OpenSaleOffersKey), nullptr, false);
  const auto offer = offers.is_object() ? offers.find(productId) : offers.end();
  return offer != offers.end() && offer->is_number_integer() ? offer->get<std::int64_t>() : 0;
}

// An offer of 0 removes the entry. From {"a":7}, keeping 0 for a leaves {}, and keeping 9 gives
// {"a":9}. An unchanged value returns early and spares the write.
void PurchaseService::KeepOffer(const std::string& productId, std::int64_t offerId) {
  if (OfferOf(productId) == offerId) return;
  auto offers = nlohmann::json::parse(_persistence->GetString(OpenSaleOffersKey), nullptr, false);
  // Unreadable text is replaced by an empty object, because erasing or indexing by key fails on a
  // value that is not an object.
  if (!offers.is_object()) offers = nlohmann::json::object();
  if (offerId == 0) {
    offers.erase(productId);
  } else {
    offers[productId] = offerId;
  }
  _persistence->SetString(OpenSaleOffersKey, offers.dump(), /*addToDeletionList=*/false);
  // Flushed at once, since Purchase starts the sale right after this returns.
  _persistence->Persist();
}

void PurchaseService::OnPurchaseFailed(const std::string& sku, PurchaseFailureReason reason) {
  Log("OnPurchaseFailed, Product : {0}, Reason : {1}", sku, EnumName(reason));
  // The tap has had its answer, so a later delivery of the product counts as a retry. The stored
  // offer remains until the next Purchase of the product replaces it or a completed sale removes
  // it.
  _initiatedProductId.reset();
  const bool isCancelled = reason == PurchaseFailureReason::UserCancelled;
  OnResult.Raise({.sku = sku,
                  .failReason = isCancelled ? KelvoPurchaseFailureReason::UserCancelled
                                            : KelvoPurchaseFailureReason::PaymentFailed,
                  .engineFailureReason = reason});
}

}  // namespace Kelvo::Lumora::Services
