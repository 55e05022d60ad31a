#pragma once

#include <memory>

#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Shop {
struct PMPurchaseItem;
}

namespace Kelvo::Lumora::Offers {

struct RemoveAdOfferPopupData : Ui::IPopupData {
  RemoveAdOfferPopupData(std::shared_ptr<Shop::PMPurchaseItem> item, float multiplier)
      : purchaseItem(std::move(item)), multiplier(static_cast<int>(multiplier)) {}

  std::shared_ptr<Shop::PMPurchaseItem> purchaseItem;
  // How many times the value the price gives, shown on the badge.
  int multiplier;
};

class IRemoveInterstitialAdOfferPopupDelegate {
 public:
  virtual ~IRemoveInterstitialAdOfferPopupDelegate() = default;
  virtual void OnDismissClicked() = 0;
  virtual void OnBuyButtonClicked() = 0;
  // Forgets when the offer last opened by itself; a button of developer builds.
  virtual void OnCheatButtonClicked() = 0;
};

class IRemoveInterstitialAdOfferPopup : public virtual Ui::IPopup {
 public:
  virtual void SetDelegate(Weak<IRemoveInterstitialAdOfferPopupDelegate> delegate) = 0;
  virtual void SetLoadingState(bool show) = 0;
};

}  // namespace Kelvo::Lumora::Offers
