/*
 * Connects the catalog, the store and the player's rewards for purchases made through the store.
 * UpdatePurchaseItems fills the model, Purchase notes the placement and passes the sale on, and
 * the outcome comes back through OnResult, which grants, reports and raises an event. Initialize
 * has to run first, since it subscribes to those results.
 */
#include "app/shop/controller/pm_purchase_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Shop {
namespace {

Analytics::ReportedProduct ToReport(const PMPurchaseItem& item) { return {item.product, item.RawRewards()}; }

}  // namespace

void PMPurchaseController::Initialize() {
  KelvoLogger::Info("IAP sdk init started!");
  _store->OnResult.Subscribe(this, &PMPurchaseController::OnResult);
}

Task<bool> PMPurchaseController::UpdatePurchaseItems() {
  const auto catalog = co_await _itemSource->RetrieveItems();
  if (!catalog) co_return false;
  const auto products = co_await _store->Initialize(*catalog);
  // On failure the model keeps the products it had and no event is raised.
  if (!products || products->empty()) co_return false;
  _model->SetProducts(*products);
  OnProductsFetched.Raise();
  co_return true;
}

void PMPurchaseController::SetEarnLocation(Analytics::EarnLocation location, ShopPlacement placement) {
  _earnLocation = location;
  _placement = placement;
}

void PMPurchaseController::Purchase(ShopPlacement placement, const std::string& sku, std::int64_t offerId) {
  _placement = placement;
  _store->Purchase(sku, offerId);
}

void PMPurchaseController::OnResult(const Services::PurchaseResult& result) {
  KelvoLogger::Info("purchase result: {0}", result.ToString());
  // Used up by the first result, so one that arrives without a new Purchase is reported under
  // None.
  const ShopPlacement placement = std::exchange(_placement, ShopPlacement::None);
  const auto item = _model->ItemByProductId(result.sku);

  if (result.isSuccess) {
    // Granting needs only the result, so a product missing from the model still pays out. An empty
    // optional means that the transaction was granted before: success is raised again, with no
    // rewards and no report.
    const std::optional<RewardList> rewards = Grant(result);
    if (item && rewards) ReportSuccess(placement, *item, result);
    OnSuccess.Raise(result.sku, item, rewards.value_or(RewardList()));
    return;
  }
  if (result.failReason != Services::KelvoPurchaseFailureReason::InitializationFailed) {
    // Kept in a local because the call takes a pointer, which is null for a product that the model
    // does not know.
    const auto report = item ? std::optional(ToReport(*item)) : std::nullopt;
    _analytics->PurchaseFail(placement, report ? &*report : nullptr, result);
  }
  // Without a product it is the store that failed to start, and no screen is waiting.
  if (!result.sku.empty()) OnFailure.Raise(result.sku);
}

std::optional<RewardList> PMPurchaseController::Grant(const Services::PurchaseResult& result) {
  const std::string granted = _persistence->GetString(GrantedTransactionsKey, "\n");
  // The line breaks on both sides make it match whole ids: 12 is not found within 112. The default
  // of a single break gives the first id its leading one.
  if (granted.find("\n" + result.transactionId + "\n") != std::string::npos) return std::nullopt;

  // The player's save commits the id along with the rewards.
  _persistence->SetString(GrantedTransactionsKey, granted + result.transactionId + "\n", false);
  std::vector<std::unique_ptr<Wire::ItemT>> items;
  // Copied, as the result is const and the list for Apply owns its items.
  for (const auto& item : result.rewards) items.push_back(std::make_unique<Wire::ItemT>(*item));
  RewardList rewards = _rewardHelper->Apply(items, true);
  _persistence->Persist();
  return rewards;
}

void PMPurchaseController::ReportSuccess(ShopPlacement placement, const PMPurchaseItem& item,
                                         const Services::PurchaseResult& result) {
  const Analytics::ReportedProduct report = ToReport(item);
  // Reports the revenue to the attribution service as well: once, or the sale would count twice there.
  _analytics->PurchaseSuccess(placement, &report, result);
  const auto coins = std::ranges::find(report.rewards, PMPurchaseItemType::Coin, &RewardBaseModel::type);
  // Counts the first coin reward; a sale without coins reports no earned currency.
  if (coins != report.rewards.end()) _currencyAnalytics->EarnVirtualCurrency(_earnLocation, coins->amount);
  // It may be delivered while the game is still starting.
  if (result.isRetry && _header) _header->SetToModelValues();
}

}  // namespace Kelvo::Lumora::Shop
