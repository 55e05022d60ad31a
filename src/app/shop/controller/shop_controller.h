/*
 * Runs the shop from request to dismissal and keeps the caller waiting in between. A showing
 * stores its request, fills the view, swaps the header for the shop's and gives the old one back
 * at the end. Clicks in the view start purchases, whose results come back as events and hide and
 * show the same view again.
 */
#pragma once

#include "analytics/monetization_analytics.h"
#include "app/player/player_model.h"
#include "app/popups/messages/generic_text_popup_controller.h"
#include "app/shop/i_in_game_purchase_controller.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_reward_sprite_animation_controller.h"
#include "app/shop/i_shop_controller.h"
#include "app/shop/i_shop_offers.h"
#include "app/shop/view/shop_view.h"
#include "foundation/net/i_network_checker.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "meta/town/i_town_controller.h"
#include "ui/panels/panel_manager.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
class Terms;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Shop {

class ShopController final : public Object,
                             public IShopController,
                             public IShopRemoveAdOfferBundle,
                             public IInitializable {
 public:
  void Initialize() override;
  Task<> TryShowShop(ShopRequest request) override;
  Task<> ShowInternalFromMenu(std::function<void()> onShown) override;
  void SetRemoveAdOfferShopCellData(RemoveAdOfferShopCellData data) override { _removeAdOffer = std::move(data); }
  void HideRemoveAdOffer() override;

 private:
  // A queued showing changes the header once it is on the screen, a direct one before.
  Task<> ShowUntilDismissed(ShopRequest request, bool isQueued);
  // Empty unless the season's pass is on offer.
  Task<std::string> GetJourneyAssetKey();
  // The features that sell through the shop, or none.
  Ref<IShopCardPackSeller> CardPackSeller() const;
  Ref<IShopPassOffer> PassOffer() const;
  Task<> OnDismiss();
  // Has to run before `SetShopHeader`; otherwise `RestoreHeader` would give back the shop's own
  // header.
  void RememberHeader();
  void SetShopHeader();
  void RestoreHeader();

  // Subscribes before it starts the purchase, so that no early result is lost, and ignores results
  // for other products. `EndPurchase` drops both subscriptions.
  void OnPurchaseItemClicked(const std::string& productId);
  // Takes the request's success callback out before calling it, so a second purchase in the same
  // showing doesn't call it again.
  Task<> OnPurchaseSuccess(std::shared_ptr<PMPurchaseItem> item, RewardList rewards);
  Task<> OnPurchaseFailure();
  void EndPurchase();
  Task<> OnCardPackClicked(Ref<ShopCardPackCell> cell);
  // Reopens from a copy of the request without `onShown`, so a refused offer doesn't report the
  // shop as opened twice.
  Task<> OnJourneyCellClicked();
  void OnRemoveAdOfferClicked(const std::string& productId);
  void CheckRemoveAdOfferPurchase(const PMPurchaseItem* item);

  void DrawWordsAhead();

  Inject<ShopView> _view{this};
  Inject<GlyphPredrawer> _glyphs{this};
  Inject<Terms> _terms{this};
  Inject<INetworkChecker> _network{this};
  Inject<IQueueController> _queue{this};
  Inject<Ui::PanelManager> _panels{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<PMPurchaseModel> _model{this};
  Inject<IPMPurchaseController> _purchases{this};
  Inject<IRewardSpriteAnimationController> _rewardAnimations{this};
  Inject<Analytics::MonetizationAnalytics> _analytics{this};
  Inject<Popups::IBadNetworkPopupController> _badNetworkPopup{this};
  Inject<Popups::GenericTextPopupController> _messages{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IRewardClaimController> _rewardClaims{this};
  Lazy<Town::ITownController> _town{this};
  // Outlasts a showing. Hiding the offer only clears its `isActive`, so a purchase that removes
  // ads still raises the event afterwards.
  std::optional<RemoveAdOfferShopCellData> _removeAdOffer;

  // Of the current showing.
  ShopRequest _request;
  MainScene::GameHeaderSettings _previousHeaderSettings;
  bool _previousHeaderInteractionState = true;
  // Set when the view starts to dismiss. A showing awaits it last, so it ends only after the
  // header has been restored.
  Task<> _closing;
};

}  // namespace Kelvo::Lumora::Shop
