/*
 * Sells life refills, boosters, play-ons and card packs for coins. Each sale is paid through
 * PurchaseWithCoin, and when that returns false nothing is granted or reported as spent. Lives and
 * boosters are added here after the payment; for a play-on or a card pack only the coins are
 * taken, and the caller acts on the returned value.
 */
#include "app/shop/controller/in_game_purchase_controller.h"

#include "analytics/analytics_helper.h"
#include "app/startup/game_config.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Shop {
namespace {

using Analytics::SpendLocation;

// An empty result also means that the pack cannot be bought, as PurchaseCardPack refuses it.
std::optional<SpendLocation> SpendLocationOf(CardPackType type) {
  if (type == CardPackType::Classic) return SpendLocation::CardPackClassic;
  if (type == CardPackType::Big) return SpendLocation::CardPackBig;
  if (type == CardPackType::Jumbo) return SpendLocation::CardPackJumbo;
  return std::nullopt;
}

}  // namespace

bool InGamePurchaseController::PurchaseLifeRefill() {
  constexpr int Cost = App::GameConfig::LifeRefillCostCoin;
  if (!PurchaseWithCoin(Cost, true)) return false;
  // With a maximum of 5 and 2 lives left, 3 are added and reported; the price does not depend on
  // the number.
  const int missing = _player->GetMaxLife() - _player->Life();
  Update("PurchaseLifeRefill", {.lifeToAdd = missing});
  _analytics->SpendVirtualCurrency(SpendLocation::LifeRefill, Cost, std::to_string(missing), "life");
  return true;
}

bool InGamePurchaseController::PurchaseBooster(BoosterType type, bool animate) {
  // Tested before the payment, so no coins go on a booster that the player has no model for.
  if (!_player->PlayerBooster().GetBoosterModel(type)) return false;
  const int cost = _costs->BoosterCostCoin(type);
  if (!PurchaseWithCoin(cost, animate)) return false;
  _player->PlayerBooster().UpdateBoostersByRewards(
      std::array{RewardBaseModel::Boosters(type, BoosterAmountPerPurchase)});
  // The change is empty because the boosters were added above.
  Update("PurchaseBooster", {});
  _analytics->SpendVirtualCurrency(SpendLocation::BoosterPurchase, cost, std::to_string(BoosterAmountPerPurchase),
                                   Analytics::AnalyticsHelper::GetBoosterType(type));
  return true;
}

bool InGamePurchaseController::PurchasePlayOn(int cost) {
  const bool isPaid = PurchaseWithCoin(cost, true);
  if (isPaid) _analytics->SpendVirtualCurrency(SpendLocation::PlayOn, cost);
  KelvoLogger::Info("[InGamePurchaseController][PurchasePlayOn] Purchase result {0}", BoolText(isPaid));
  return isPaid;
}

bool InGamePurchaseController::PurchaseCardPack(int64_t cost, CardPackType cardPackType) {
  const std::optional<SpendLocation> location = SpendLocationOf(cardPackType);
  // The location is tested first: a type without one must not reach the payment.
  const bool isPaid = location && PurchaseWithCoin(cost, true);
  if (isPaid) _analytics->SpendVirtualCurrency(*location, static_cast<int>(cost));
  KelvoLogger::Info("[InGamePurchaseController][PurchaseCardPack] Purchase result {0}", BoolText(isPaid));
  return isPaid;
}

bool InGamePurchaseController::PurchaseWithCoin(int64_t amount, bool animate) {
  KelvoLogger::Info("[InGamePurchaseController][PurchaseWithCoin] Started Amount: {0}", amount);
  // A balance equal to the price is enough: 900 coins pay for 900 and leave 0.
  if (_player->Coin() < amount) return false;
  Update("PurchaseWithCoin", {.coinToAdd = -amount});
  // Not waited for, so the purchase returns without regard to the header's animation.
  _header->UpdateCoin(animate).RunSilent();
  return true;
}

void InGamePurchaseController::Update(std::string_view operation, const Player::PlayerUpdate& change) {
  KelvoLogger::Info("[InGamePurchaseController][{}] User model before update {}", operation, _player->ToString());
  _player->Update(change);
  KelvoLogger::Info("[InGamePurchaseController][{}] User model after update {}", operation, _player->ToString());
}

}  // namespace Kelvo::Lumora::Shop
