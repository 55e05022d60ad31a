/*
 * Ties the popup, the town icon and the shop cell to one set of state. Initialize feeds them from
 * the catalogue, DidShowAd prepares the next attempt to open the popup after an ad, and the popup
 * reports its buttons back through the delegate methods. Buying sets _didPurchase, which then
 * holds back both the popup and the shop cell; nothing in this class sets it back to false.
 */
#pragma once

#include <memory>
#include <optional>

#include "app/shop/i_shop_remove_ad_offer_bundle.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/offers/i_remove_interstitial_ad_offer_controller.h"
#include "meta/offers/model/remove_interstitial_ad_offer_model.h"
#include "meta/offers/view/i_remove_interstitial_ad_offer_popup.h"

namespace Kelvo::Lumora {
namespace Analytics {
class IPopupAnalytics;
}
namespace Popups {
class IBadNetworkPopupController;
class IGenericTextPopupController;
}  // namespace Popups
namespace Services {
class IPurchaseService;
}
namespace Shop {
class IPMPurchaseController;
class IRewardSpriteAnimationController;
class PMPurchaseModel;
}  // namespace Shop
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

class RemoveInterstitialAdOfferIconController;

// Sells the end of interstitial ads: from a popup after an ad, from its icon in the town and from its cell in the
// shop. Once bought, no interstitial shows for the rest of this run, and the offer's faces are gone.
class RemoveInterstitialAdOfferController final : public Object,
                                                  public IRemoveInterstitialAdOfferController,
                                                  public IRemoveInterstitialAdOfferPopupDelegate,
                                                  public IInitializable,
                                                  public IDisposable {
 public:
  static constexpr char AssetKey[] = "RemoveInterstitialAdOffer";

  void Initialize() override;
  void Dispose() override;

  Task<> TryToShowAfterInterstitial() override;
  Task<> Show(bool autoShow) override;
  // TryToShowAfterInterstitial clears the flag again, so two ads before one attempt count as one.
  void DidShowAd() override { _didShowAd = true; }
  bool DidPurchaseOffer() const override { return _didPurchase; }

  void OnDismissClicked() override;
  void OnBuyButtonClicked() override;
  void OnCheatButtonClicked() override;

  const std::shared_ptr<Shop::PMPurchaseItem>& PurchaseItem() const {
    return _removeInterstitialAdOfferModel->PurchaseItem();
  }

 private:
  // Runs for each fetched catalogue until one contains the popup offer.
  void UpdateIconAndShopBundle();
  void UpdateModel(std::shared_ptr<const RemoveInterstitialAdPurchaseOfferModel> offer);
  // One answer for every caller, the first that comes, for the life of the controller.
  Task<bool> TryToDownloadAssets();
  Task<> UpdateIcon();
  Task<> UpdateShopBundle(std::shared_ptr<Shop::PMPurchaseItem> item);
  bool IsConnected() const;
  // Handed to the popup task as its condition: a purchase in the shop while the popup is queued
  // turns it false.
  bool CanExecutePopup() const { return IsConnected() && !_didPurchase; }
  Task<> Buy();
  void OnPurchaseSuccess(const std::shared_ptr<Shop::PMPurchaseItem>& item);
  // Null before the first popup opens and once the popup object is gone, so callers check it.
  Ref<IRemoveInterstitialAdOfferPopup> Popup() const { return _popup.Lock(); }

  Lazy<IDataPersistenceWithDeletionList> _persistence{this};
  Lazy<RemoveInterstitialAdOfferIconController> _iconController{this};
  Lazy<Analytics::IPopupAnalytics> _popupAnalytics{this};
  Lazy<IQueueController> _queueController{this};
  Lazy<Shop::IRewardSpriteAnimationController> _rewardParticleAnimation{this};
  Lazy<Popups::IBadNetworkPopupController> _badNetworkPopupController{this};
  Lazy<Popups::IGenericTextPopupController> _genericTextPopupController{this};
  Lazy<INetworkChecker> _networkChecker{this};
  Inject<Shop::IShopRemoveAdOfferBundle> _shopController{this};
  Inject<Shop::IPMPurchaseController> _purchaseController{this};
  Inject<RemoveInterstitialAdOfferModel> _removeInterstitialAdOfferModel{this};
  Inject<Shop::PMPurchaseModel> _purchaseModel{this};
  Inject<Player::TimeModel> _time{this};

  // Null until the popup offer arrives, then made once by UpdateModel; the icon, the automatic
  // attempt and the cheat button check it first.
  std::unique_ptr<RemoveInterstitialAdOfferPopupRule> _popupRule;
  // Weak, so that this controller does not keep a closed popup alive.
  Weak<IRemoveInterstitialAdOfferPopup> _popup;
  // Empty until the bundle is known and the assets are ready; kept so that the shop's purchase
  // event can find the item sold.
  std::optional<Shop::RemoveAdOfferShopCellData> _removeAdOfferShopCellData;
  bool _didShowAd = false;
  bool _didPurchase = false;
  // Set while a download runs, so that callers arriving meanwhile wait on _assetDownloadTcs
  // instead of starting another.
  bool _assetsDownloading = false;
  std::optional<Completion<bool>> _assetDownloadTcs;
};

}  // namespace Kelvo::Lumora::Offers
