#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "meta/offers/view/i_endless_offer_popup.h"
#include "meta/offers/view/special_offer_popups.h"

namespace Kelvo::Engine {
class SpriteAtlas;
}
namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::Offers {

struct EndlessOfferModel;

// An image of an endless popup that takes the sprite `art` of the atlas of the offer's art key, once the popup has
// loaded it; the template's own sprite stays without one. Each art key draws the same names its own way.
//
// Attributes: art.
class EndlessOfferArt final : public Component {
 public:
  void Apply(const SpriteAtlas& atlas);

 private:
  void Configure(const Attributes& attributes) override;

  std::string _art;
};

// One cell of an endless popup's column: the item of one step of the chain, with its claim button, which only the
// next cell shows; each layout's button shows the price or the free label.
class EndlessCellBase : public Component {
 public:
  using Component::Configure;
  // Hidden without an item.
  virtual void SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText);
  const std::shared_ptr<Shop::PMPurchaseItem>& Item() const { return _item; }
  // Where the opening of its card pack starts, with these callbacks; none when it shows no card pack.
  std::optional<Cards::CardPackAnimationData> TryGetCardPackAnimationData(std::function<void()> onStart = {},
                                                                          std::function<void()> onClaim = {}) const;

  Event<std::shared_ptr<Shop::PMPurchaseItem>> ClaimClicked;

 protected:
  void OnAwake() override;
  virtual bool CanAnimateCardPack(const Shop::RewardBaseModel& reward) const;
  // The item's rewards, a view each while there are views.
  void ShowRewards();
  // The view that shows its first card pack; null without one.
  virtual Shop::GenericRewardView* CardRewardView() const;

  Child<HitArea> _claimButton{this, "Buy"};
  Children<Shop::GenericRewardView> _rewardViews{this, "Rewards"};
  std::shared_ptr<Shop::PMPurchaseItem> _item;
};

// What both endless layouts share: the claim of the top cell, after which the popup takes no input until the claim's
// outcome has been shown, and the chest and card-pack openings, which its controller plays over it.
class EndlessOfferPopupBase : public BaseSpecialOfferPopup, public virtual IEndlessOfferPopup {
 public:
  static constexpr char FreeTextKey[] = "Popup/free";
  static constexpr char FreeFallback[] = "FREE";
  static constexpr char ChestAnimationKey[] = "EndlessChestAnimation";

  // Takes no input until the offer's art is on it and it has come.
  Task<> Show() override;

 protected:
  // The offer as shown; null before one is configured, or for an offer of another layout.
  virtual const EndlessOfferModel* Model() const = 0;
  // The claim of the top cell has begun.
  virtual void OnClaimStarted() {}
  // The top cell's claim button, which is the only one bound.
  void OnPurchaseButtonClicked(std::shared_ptr<Shop::PMPurchaseItem> item);
  void EnableInteractionBlocker() { _interactionBlocker->SetActive(true); }
  void DisableInteractionBlocker() { _interactionBlocker->SetActive(false); }
  std::string FreeText() const;
  // The card packs among a claim's rewards open from where the cell shows its pack; false when it shows none.
  Task<bool> AnimateCardPack(Ref<EndlessCellBase> cell, Shop::RewardList rewards, std::function<void()> onStart = {},
                             std::function<void()> onClaim = {});
  Task<> PlayChestAnimation(Shop::ChestAnimationData data);
  static std::vector<std::shared_ptr<Shop::CardPackRewardModel>> GetCardPacks(const Shop::RewardList& rewards);

 private:
  // Without an atlas, every image keeps the template's sprite.
  void SetSprites(const SpriteAtlas& atlas);

  Ref<IEndlessOfferPopupDelegate> EndlessDelegate() const { return Delegate().Lock().As<IEndlessOfferPopupDelegate>(); }

  Child<Node> _interactionBlocker{this, "Blocker"};
};

}  // namespace Kelvo::Lumora::Offers
