#pragma once

#include "engine/motion/animator.h"
#include "engine/view.h"
#include "engine/widgets/layout.h"
#include "kit/icons/icon_view_base.h"
#include "meta/offers/view/i_remove_interstitial_ad_offer_popup.h"
#include "ui/popups/popup.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
}

namespace Kelvo::Lumora::Offers {

// Sells the end of interstitial ads: its animated picture, what the price gives besides, and a badge of how much more
// that is worth.
class RemoveInterstitialAdOfferPopup final : public Ui::Popup, public IRemoveInterstitialAdOfferPopup {
 public:
  static constexpr int ItemLimit = 4;

  void SetData(const Ui::IPopupData& data) override;
  void SetDelegate(Weak<IRemoveInterstitialAdOfferPopupDelegate> delegate) override { _delegate = std::move(delegate); }
  void SetLoadingState(bool show) override;

 private:
  static constexpr float CrowdedItemScale = 0.75f;
  static constexpr float CrowdedItemSpacing = -45;

  void OnAwake() override;

  Inject<Terms> _terms{this};
  Child<Animator> _skeletonView{this, "Skeleton"};
  Child<Row> _rewardsInnerContainer{this, "Rewards"};
  Child<HitArea> _buyButton{this, "Buy"};
  Child<HitArea> _dismissButton{this, "Close"};
  Child<HitArea> _cheatButton{this, "Cheat", Presence::Optional};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "Loading"};
  Child<Text> _bagdeInfoText{this, "Badge/Label"};
  Child<Text> _priceText{this, "Buy/Label"};
  Weak<IRemoveInterstitialAdOfferPopupDelegate> _delegate;
};

// The offer's icon, which sparkles while it shows.
class RemoveInterstitialAdOfferIconView final : public MainScene::IconViewBase {
 public:
  static constexpr char SparkParticleAnim[] = "animation";

  void StartAnimation();

 private:
  Child<Animator> _skeletonView{this, "Skeleton", Presence::Optional};
};

}  // namespace Kelvo::Lumora::Offers
