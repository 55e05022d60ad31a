#pragma once

#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Offers {

class AvatarOfferModel;

// What the avatar offer's popup asks of its controller.
class IAvatarOfferPopupDelegate {
 public:
  virtual ~IAvatarOfferPopupDelegate() = default;

  // True once the bundle is the player's.
  virtual Task<bool> PurchaseWithInGameCost(int bundleId) = 0;
  // True once the store has been paid and every bundle of the offer is the player's.
  virtual Task<bool> PurchaseAll() = 0;
  // Fetches the catalogue again, which configures the offer afresh.
  virtual Task<> FetchOffers() = 0;
  virtual bool IsOfferActive() const = 0;
  // The notice of a bundle unlocked.
  virtual void ShowNotification() = 0;
};

struct AvatarOfferPopupData : Ui::IPopupData {
  AvatarOfferPopupData(Weak<IAvatarOfferPopupDelegate> popupDelegate, Weak<AvatarOfferModel> model)
      : popupDelegate(std::move(popupDelegate)), avatarOfferModel(std::move(model)) {}

  Weak<IAvatarOfferPopupDelegate> popupDelegate;
  Weak<AvatarOfferModel> avatarOfferModel;
};

class IAvatarOfferPopup : public virtual Ui::IPopup {
 public:
  // Flies the avatars of each bundle that was still for sale before a purchase of them all; ends when all have landed.
  virtual Task<> PlayRewardAnimation() = 0;
  virtual void SetLoadingVisibility(bool isVisible) = 0;
};

}  // namespace Kelvo::Lumora::Offers
