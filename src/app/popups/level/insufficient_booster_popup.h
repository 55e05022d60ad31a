/*
 * Declares the offer of a booster that has run out: the popup, its data and the controller that
 * sells it for coins or through the shop. One popup class serves all the boosters, since the type
 * in the data picks the text and the controller picks the template by it.
 */
#pragma once

#include "app/popups/level/i_insufficient_booster_popup_controller.h"
#include "app/popups/level/level_popup_controller.h"
#include "app/shop/i_in_game_purchase_controller.h"
#include "app/shop/i_shop_controller.h"
#include "app/shop/model/in_game_costs_model.h"

namespace Kelvo::Lumora::Game {
class IBoostersController;
class IPebblemoorParticleSystem;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::Popups {

struct InsufficientBoosterPopupData : Ui::IPopupData {
  BoosterType boosterType = BoosterType::None;
  // In coins, looked up by the controller for the type above.
  int cost = 0;
};

// Tells what a booster does, and offers a pack of it. Each booster has a template with its own name and picture.
class InsufficientBoosterPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;

  Event<> PurchaseClicked;
  Event<> DismissClicked;

 private:
  void OnAwake() override;

  Child<Button> _closeButton{this, "Close"};
  Child<Button> _purchaseButton{this, "Purchase"};
  Child<Text> _costText{this, "Purchase/Label"};
  Child<Text> _boosterInfo{this, "Info"};
};

class InsufficientBoosterPopupController final : public LevelPopupController,
                                                 public IInsufficientBoosterPopupController {
 public:
  Task<> ShowPopup(BoosterType boosterType) override;

 private:
  Task<> PurchaseClicked(Ref<Ui::Popup> popup, BoosterType type);
  // The way on when PurchaseBooster returns false; ends with the popup dismissed or shown again.
  Task<> BuyInShop(Ref<Ui::Popup> popup, BoosterType type);
  void OnPurchaseSuccessFromShop(const Shop::RewardList& items);

  Lazy<Shop::IInGamePurchaseController> _purchases{this};
  Inject<Shop::IShopController> _shop{this};
  Inject<Shop::InGameCostsModel> _costs{this};
  Lazy<Game::IPebblemoorParticleSystem> _particles{this};
  Lazy<Game::IBoostersController> _boosters{this};
  // Handed from PurchaseClicked to ShowPopup, which empties it after the dismissal. Set only by a
  // purchase made directly in the popup.
  std::optional<Task<>> _particleTask;
};

}  // namespace Kelvo::Lumora::Popups
