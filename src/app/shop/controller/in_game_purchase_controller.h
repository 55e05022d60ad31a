/*
 * Declares the purchases that are paid with the player's coins. The public methods return true
 * only after the coins have been taken, and they share one private helper for the payment and one
 * for logged changes to the player.
 */
#pragma once

#include "analytics/firebase_recommended_analytics.h"
#include "app/player/player_model.h"
#include "app/shop/i_in_game_purchase_controller.h"
#include "app/shop/model/in_game_costs_model.h"
#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::Shop {

class InGamePurchaseController final : public Object, public IInGamePurchaseController {
 public:
  bool PurchaseLifeRefill() override;
  bool PurchaseBooster(BoosterType type, bool animate) override;
  bool PurchasePlayOn(int cost) override;
  // Also false for a type without a spend location, and then no coins are taken.
  bool PurchaseCardPack(int64_t cost, CardPackType cardPackType) override;

 private:
  bool PurchaseWithCoin(int64_t amount, bool animate);
  void Update(std::string_view operation, const Player::PlayerUpdate& change);

  Inject<Player::PlayerModel> _player{this};
  Inject<InGameCostsModel> _costs{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _analytics{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
};

}  // namespace Kelvo::Lumora::Shop
