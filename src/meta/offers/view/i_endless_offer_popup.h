#pragma once

#include <memory>

#include "app/shop/i_chest_animation_controller.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/cards/i_card_reward_controller.h"
#include "meta/offers/view/i_special_offer_popup.h"

namespace Kelvo::Lumora::Offers {

struct EndlessOfferModel;

// The endless popup's calls back to its controller, beyond the purchase and the close of every offer popup.
class IEndlessOfferPopupDelegate : public ISpecialOfferPopupDelegate {
 public:
  // Opens the checkpoint chest that the offer's count has reached, once the claim that reached it is shown.
  virtual Task<> OpenRemoteChest() = 0;
  // A checkpoint chest that the count has reached and that is not paid yet: the bar shows it closed until it is.
  virtual std::optional<int> UnpaidChest() const = 0;
  // Over the popup, which hides meanwhile; ends once its rewards have landed.
  virtual Task<> PlayChestAnimation(Shop::ChestAnimationData data) = 0;
  // The card packs of a claimed cell open over the popup; ends once their cards are in the collection.
  virtual Task<> OpenPack(Cards::CardPackAnimationData data) = 0;
};

// A popup of an endless offer: a chain of cells claimed one after another, the first one only.
class IEndlessOfferPopup : public virtual Ui::IPopup {
 public:
  // The claim has been granted: the popup moves on to the model given last, and takes input again once it has.
  virtual Task<> PurchaseSuccess(Shop::RewardList rewards) = 0;
  // The claim came to nothing: the popup takes input again, unchanged.
  virtual void PurchaseFail() = 0;
  virtual void UpdateModel(std::shared_ptr<const EndlessOfferModel> model) = 0;
};

// The column with a bar of chests.
class IEndless1Popup : public virtual IEndlessOfferPopup {
 public:
  // The opening of the chest of that checkpoint, from where the bar shows it.
  virtual Shop::ChestAnimationData GetChestAnimationData(int chestIndex, Shop::RewardList chestRewards) = 0;
};

}  // namespace Kelvo::Lumora::Offers
