#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/rewards/reward_base_model.h"
#include "kit/store/i_purchase_service.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "meta/offers/view/i_special_offer_popup.h"

namespace Kelvo::Lumora {
namespace Analytics {
class ISpecialOfferAnalytics;
}
namespace Cards {
class ICardCollectionAnalytics;
}
namespace Shop {
class IPMPurchaseController;
class IRewardSpriteAnimationController;
}  // namespace Shop
namespace Player {
class TimeModel;
}
namespace Popups {
class IBadNetworkPopupController;
class IGenericTextPopupController;
}  // namespace Popups
namespace Ui {
class IMainAudioController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

enum class OfferAssetStatus { MissingAsset, Ready };

// What a popup controller reports about its offer.
struct OfferStatusModel {
  std::string ToString() const;

  OfferAssetStatus assetStatus = OfferAssetStatus::MissingAsset;
  bool isExpired = true;
  bool hasReachedSessionAutoOpenLimit = true;
};

// Shows one popup offer until the player closes it, sells its packages through the store, and counts its automatic
// opens in this run of the game. The offer manager keeps one per live offer.
class GenericOfferPopupController : public Object, public ISpecialOfferPopupDelegate {
 public:
  // With the newest record after every catalogue read.
  virtual void Init(std::shared_ptr<PMPopupOffer> offer) { _offerModel = std::move(offer); }
  const std::shared_ptr<PMPopupOffer>& OfferModel() const { return _offerModel; }

  void ResetSessionLimit() { _sessionShowCount = 0; }
  void IncreaseSessionAutoShowCount() { ++_sessionShowCount; }
  bool HasReachedSessionAutoOpenLimit() const;
  bool IsShowStarted() const { return _isShowStarted; }

  virtual OfferStatusModel GetPopupStatus() const;
  // Fetches the popup's art if the catalogue knows it.
  virtual Task<> Cache();
  // Ends when the show is over; at once if one is under way.
  Task<> ShowAndAwaitUntilDismiss(SpecialOfferPopupData data);

  void TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) override;
  Task<> OnDismissClicked() override;

 protected:
  // Empty without art.
  virtual std::string PopupAssetKey() const;
  // Nothing is left to sell: the offer has run out of time, or there is none.
  virtual bool IsOver() const;
  bool IsPopupAssetCached() const;
  virtual void LogPopupOpenAnalyticsEvent();
  virtual void LogOfferSuccess();
  // The store's package has been paid for and granted.
  virtual void OnPurchaseSuccess(const Shop::RewardList& rewards);
  // Every failed result of the package being bought, also one that the store gives before the purchase starts.
  virtual void OnPurchaseFailed();
  // The store's word on the package being bought, before the success or failure is handled.
  virtual void OnPurchaseCompleted(bool isSuccess);
  void SetPackWinLocation(std::string location) { _packWinLocation = std::move(location); }
  // Tells the card collection of the packs among what was granted.
  void LogPossibleCardPackWin(const Shop::RewardList& rewards);
  Ref<IBaseSpecialOfferPopup> Popup() const { return _popup.Lock(); }
  // The offer that the running show sells, whatever catalogue comes meanwhile.
  const std::shared_ptr<const PMPopupOffer>& ShownOffer() const { return _shownOffer; }
  const std::shared_ptr<Shop::PMPurchaseItem>& SelectedItem() const { return _selectedItem; }
  SpecialOfferLocation OfferLocation() const { return _offerLocation; }
  Analytics::ISpecialOfferAnalytics& OfferAnalytics() { return *_specialOfferAnalytics; }
  Shop::IPMPurchaseController& PurchaseController() { return *_purchaseController; }
  Ui::IMainAudioController& Audio() { return *_mainAudioController; }

 private:
  bool CanExecutePopup() const { return !IsOver(); }
  DateTime Now() const;
  void EndShow();
  // Tells the player that a purchase needs the connection, the popup hidden meanwhile.
  Task<> RefuseOffline();
  // Tells the player that the server turned the purchase down, as the shop does, and closes the offer, which the
  // fresh catalogue no longer sells when it was bought already.
  Task<> CloseRefused();
  void OnPurchaseResult(const Services::PurchaseResult& result);
  void OnPurchaseSucceeded(const std::string& sku, const std::shared_ptr<Shop::PMPurchaseItem>& item,
                           const Shop::RewardList& rewards);
  Task<> CollectPurchase(Shop::RewardList rewards);
  void SubscribePurchaseActions();
  void UnsubscribePurchaseActions();

  Inject<Ui::IMainAudioController> _mainAudioController{this};
  Lazy<Shop::IPMPurchaseController> _purchaseController{this};
  Lazy<Shop::IRewardSpriteAnimationController> _rewardSpriteAnimationController{this};
  Inject<Services::IPurchaseService> _purchaseService{this};
  Inject<IQueueController> _queueController{this};
  Inject<INetworkChecker> _networkChecker{this};
  Lazy<Popups::IBadNetworkPopupController> _badNetworkPopupController{this};
  Lazy<Popups::IGenericTextPopupController> _messages{this};
  Inject<Player::TimeModel> _time{this};
  Inject<Cards::ICardCollectionAnalytics> _cardCollectionAnalytics{this};
  Inject<Analytics::ISpecialOfferAnalytics> _specialOfferAnalytics{this};

  std::shared_ptr<PMPopupOffer> _offerModel;
  std::shared_ptr<const PMPopupOffer> _shownOffer;
  Weak<IBaseSpecialOfferPopup> _popup;
  bool _isShowStarted = false;
  int _sessionShowCount = 0;
  std::string _packWinLocation = Cards::PackWinLocation::SpecialOffer;
  std::optional<Completion<>> _tcs;
  std::shared_ptr<Shop::PMPurchaseItem> _selectedItem;
  SpecialOfferLocation _offerLocation = SpecialOfferLocation::None;
};

}  // namespace Kelvo::Lumora::Offers
