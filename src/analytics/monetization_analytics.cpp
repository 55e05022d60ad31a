/*
 * Reports store purchases, failed purchases and openings of the shop, each with the place in the
 * game it came from. Both purchase outcomes go through LogPurchase, which sends the event and
 * writes the log line; a success also goes to the attribution service and, the first time, sends a
 * milestone guarded by a saved flag. The placement words are looked up by the enum's value, so the
 * table and the enum have to change together.
 */
#include "analytics/monetization_analytics.h"

#include "analytics/analytics_helper.h"
#include "app/player/player_model.h"
#include "app/services/analytics/i_apps_flyer_service.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

using Shop::ShopPlacement;

// Stays when the player is replaced.
constexpr const char* FirstPurchaseKey = "first_purchase_done";
// Sent as is_test with each failed purchase in place of the result's own flag, which only
// PurchaseSuccess passes on.
constexpr int TestFlagOfFailure = -1;

// The position in the table is the value of the placement, starting with an empty word for 0. That
// is why booster_popup_4 stands before booster_popup_3: sorting the words or inserting one in the
// middle would shift the locations of those behind it.
constexpr const char* Placements[] = {"",
                                      "header_coin",
                                      "header_life",
                                      "play_on",
                                      "play_on_league",
                                      "play_on_pe",
                                      "outOfLives_popup",
                                      "booster_popup_0",
                                      "booster_popup_1",
                                      "booster_popup_2",
                                      "booster_popup_4",
                                      "booster_popup_3",
                                      "endless",
                                      "special_offer",
                                      "play_on_kc",
                                      "start_kc",
                                      "avatar_profile",
                                      "menu",
                                      "instant_duel",
                                      "card_collection",
                                      "remove_ad",
                                      "avatar_offer",
                                      "gold_pass",
                                      "ultimate_pass",
                                      "lucky_spin",
                                      "car_race_retry",
                                      "choose_one",
                                      "play_on_lady_league"};
// Stops the build when the number of words and the last placement disagree. It cannot see a wrong
// order, and a placement added after PlayOnLadyBugLeague has to be named here in its stead, or the
// check keeps passing without a word for it.
static_assert(std::size(Placements) == static_cast<size_t>(ShopPlacement::PlayOnLadyBugLeague) + 1);

}  // namespace

std::string MonetizationAnalytics::GeneratePlacement(ShopPlacement placement) {
  return AnalyticsHelper::WordFor(placement, Placements);
}

void MonetizationAnalytics::PurchaseSuccess(ShopPlacement placement, const ReportedProduct* product,
                                            const Services::PurchaseResult& result) {
  LogPurchase("purchase", placement, product, result.isRetry, result.isTest);
  // Without a product there is nothing to attribute. LogPurchase has then logged an error and sent
  // no event, but the first-purchase step below still runs.
  if (product) _attribution->LogPurchaseSuccess(*product, result);
  // The flag is read before the milestone and set after it, so later purchases end here and the
  // milestone is sent once for as long as the flag is kept.
  if (_persistence->GetBool(FirstPurchaseKey)) return;
  SendMilestone("first_unique_purchase");
  _persistence->SetBool(FirstPurchaseKey, true, false);
}

void MonetizationAnalytics::PurchaseFail(ShopPlacement placement, const ReportedProduct* product,
                                         const Services::PurchaseResult& result) {
  LogPurchase("purchase_fail", placement, product, result.isRetry, TestFlagOfFailure);
}

void MonetizationAnalytics::LogPurchase(const std::string& event, ShopPlacement placement, const ReportedProduct* item,
                                        bool isRetry, int isTest) {
  if (!item) return KelvoLogger::Error("[MonetizationAnalytics] Purchase item is null. it is unexpected");
  const ReportedProduct& product = *item;
  // A purchase from the play-on offer is reported as "play_on_level", while ShopOpen reports the
  // same placement with the table's "play_on". Queries that join the two events have to allow for
  // both words.
  const std::string location = placement == ShopPlacement::PlayOn ? "play_on_level" : GeneratePlacement(placement);
  // The amounts and the names are built from the same reward list and sent as two parallel texts.
  // They are kept in variables because the log line below repeats them.
  const std::string amounts = AnalyticsHelper::GetRewardAmounts(product.rewards);
  const std::string names = AnalyticsHelper::GetRewardNames(product.rewards);
  Send(event, {{"location", location},
               {"price", product.price},
               {"price_currency", product.currency},
               {"currency_value", amounts},
               {"currency_type", names},
               {"product_id", product.productId},
               TownParameter(),
               Level(),
               CoinBalance(),
               LifeBalance(),
               {"is_test", isTest},
               {"is_retry", std::string(BoolText(isRetry))}});
  Log(fmt::format(
      "[MonetizationAnalytics][{}] Location: {}, Price: {}, PriceCurrency: {}, CurrencyValue: {}, CurrencyType: {}, "
      "ProductId: {}, Town: {}, Level: {}, LifeBalance: {}, CoinBalance: {}",
      event, location, product.price, product.currency, amounts, names, product.productId, _town->Id(),
      _player->NextLevel(), _player->Life(), _player->Coin()));
}

void MonetizationAnalytics::ShopOpen(ShopPlacement placement) {
  // Here the table's word is used for every placement, without the exception that LogPurchase
  // makes.
  const std::string location = GeneratePlacement(placement);
  Send("shop_open", {{"location", location}, TownParameter(), Level(), LifeBalance(), CoinBalance(), Boosters()});
  // The attribution service is told only that the shop was opened, not from where.
  SendToAttribution("shop_open");
  Log(fmt::format(
      "[MonetizationAnalytics][shop_open] Location: {}, Town: {}, Level: {}, LifeBalance: {}, CoinBalance: {}, "
      "BoosterData: {}",
      location, _town->Id(), _player->NextLevel(), _player->Life(), _player->Coin(), PrepareBoosterBalanceData()));
}

}  // namespace Kelvo::Lumora::Analytics
