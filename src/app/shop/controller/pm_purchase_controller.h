#pragma once

#include "analytics/firebase_recommended_analytics.h"
#include "analytics/monetization_analytics.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/rewards/i_reward_response_helper.h"

namespace Kelvo::Lumora::Shop {

// Grants each paid purchase exactly once, whenever the store delivers it.
class PMPurchaseController final : public Object, public IPMPurchaseController, public IInitializable {
 public:
  // Each id stands between two line breaks. It outlasts a change of account, as the store's deliveries do.
  static constexpr const char* GrantedTransactionsKey = "GrantedTransactions";

  void Initialize() override;
  Task<bool> UpdatePurchaseItems() override;
  void SetEarnLocation(Analytics::EarnLocation location, ShopPlacement placement) override;
  void Purchase(ShopPlacement placement, const std::string& sku, std::int64_t offerId) override;

 private:
  void OnResult(const Services::PurchaseResult& result);
  // Nothing if this transaction has been granted before.
  std::optional<RewardList> Grant(const Services::PurchaseResult& result);
  void ReportSuccess(ShopPlacement placement, const PMPurchaseItem& item, const Services::PurchaseResult& result);

  Inject<Services::IPurchaseService> _store{this};
  Inject<Services::IItemRetrieveService> _itemSource{this};
  Inject<PMPurchaseModel> _model{this};
  Inject<Network::IRewardResponseHelper> _rewardHelper{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currencyAnalytics{this};
  Inject<Analytics::MonetizationAnalytics> _analytics{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  ShopPlacement _placement = ShopPlacement::None;
  Analytics::EarnLocation _earnLocation = Analytics::EarnLocation::ShopCoinHeader;
};

}  // namespace Kelvo::Lumora::Shop
