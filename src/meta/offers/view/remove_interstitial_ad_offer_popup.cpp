/*
 * Fills the popup that sells the end of interstitial ads and passes its taps to a delegate. The
 * delegate is held weakly and locked at each tap, so a tap after it has gone does nothing. SetData
 * starts the picture's animation, writes the badge and the price, and adds one node per reward to
 * the row.
 */
#include "meta/offers/view/remove_interstitial_ad_offer_popup.h"

#include "app/shop/model/pm_purchase_model.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "meta/offers/view/special_offer_popups.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<RemoveInterstitialAdOfferPopup, RemoveInterstitialAdOfferIconView> Registration;

constexpr char TemplateItemKey[] = "OfferTemplateItem";
constexpr char BadgeTermKey[] = "Popup/offer_badge";

}  // namespace

void RemoveInterstitialAdOfferPopup::OnAwake() {
  OnTap(*_dismissButton, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnDismissClicked();
  });
  OnTap(*_buyButton, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnBuyButtonClicked();
  });
  if (_cheatButton) {
    OnTap(*_cheatButton, [this] {
      if (const auto delegate = _delegate.Lock()) delegate->OnCheatButtonClicked();
    });
  }
}

void RemoveInterstitialAdOfferPopup::SetData(const Ui::IPopupData& data) {
  // Data of another type, or without a purchase item, leaves the popup as it was.
  const auto* offer = dynamic_cast<const RemoveAdOfferPopupData*>(&data);
  if (!offer || !offer->purchaseItem) return;
  _skeletonView->Play("animation", /*loops=*/false);
  _skeletonView->Queue("animationIdle", /*loops=*/true);
  // Without the term the badge shows the bare multiplier.
  const std::string badge = _terms->Find(BadgeTermKey).value_or("{0}");
  _bagdeInfoText->SetText(fmt::format(fmt::runtime(badge), offer->multiplier));
  _priceText->SetText(offer->purchaseItem->FullPrice());

  const std::vector<Shop::PurchaseReward>& rewards = offer->purchaseItem->rewards;
  // Four rewards keep their full size. With five, each shrinks to 0.75 and the negative spacing of
  // -45 pulls the neighbours together.
  const bool crowded = std::ssize(rewards) > ItemLimit;
  for (const Shop::PurchaseReward& reward : rewards) {
    const Ref<Node> node = InstantiateNode(*this, TemplateItemKey, &_rewardsInnerContainer->GetNode());
    node->Get<TemplateItem>().SetModel(reward, 1);
    if (crowded) node->SetScale(CrowdedItemScale);
  }
  if (crowded) _rewardsInnerContainer->SetSpacing(CrowdedItemSpacing);
}

void RemoveInterstitialAdOfferPopup::SetLoadingState(bool show) { _loadingCircleView->SetVisibility(show); }

void RemoveInterstitialAdOfferIconView::StartAnimation() {
  // The skeleton is optional, so an icon without one stays still.
  if (_skeletonView) _skeletonView->Play(SparkParticleAnim, /*loops=*/true);
}

}  // namespace Kelvo::Lumora::Offers
