/*
 * Sends the earning and spending of coins and the earning of stars as analytics events, each with
 * a matching log line. The place of the change is looked up in a table of words indexed by its
 * enumeration. Level, town and balance are read from the models while the event is built, so the
 * balance sent is the one that stands at the call. Two kinds of spending also send a milestone
 * after the main event.
 */
#include "analytics/firebase_recommended_analytics.h"

#include "analytics/analytics_helper.h"
#include "app/player/player_model.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

// In the order of their enumerations.
constexpr const char* EarnLocations[] = {
    "shop_coinHeader",  "shop_lifeHeader", "shop_lifeRefill",   "shop_boosterRefill", "shop_playOn",
    "shop_menu",        "level_complete",  "level_complete_ad", "video_meter",        "endless",
    "endless_chest",    "league",          "car_race",          "special_offer",      "knights_challenge",
    "avatar_profile",   "town_upgrade",    "champions_league",  "instant_duel",       "card_collection",
    "showdown",         "trade_box",       "book_complete",     "remove_ad",          "fb_connect_menu",
    "fb_connect_popup", "ladybug",         "shop_avatarOffer",  "lucky_spin",         "Journey",
    "car_race_retry",   "choose_one",      "blocker_tutorial",  "lady_league"};
// Ties the length of the table to the last enumerator: with 34 words, LadyBugLeague has to be 33.
// It checks the count alone, so two swapped words still compile and would report the wrong place.
// A new location needs its word at the same position.
static_assert(std::size(EarnLocations) == static_cast<size_t>(EarnLocation::LadyBugLeague) + 1);

constexpr const char* SpendLocations[] = {"booster_purchase",  "life_refill",       "play_on",      "avatar_profile",
                                          "knights_challenge", "jumbo_cardPack",    "big_cardPack", "classic_cardPack",
                                          "instant_duel_play", "instant_duel_exit", "avatar_offer", "car_race_retry",
                                          "lucky_spin"};
// The same check with 13 words, so LuckySpin has to be 12; a location added after it needs this
// line changed as well.
static_assert(std::size(SpendLocations) == static_cast<size_t>(SpendLocation::LuckySpin) + 1);

}  // namespace

std::string FirebaseRecommendedAnalytics::GetEarnLocation(EarnLocation location) {
  return AnalyticsHelper::WordFor(location, EarnLocations);
}

std::string FirebaseRecommendedAnalytics::GetSpendLocation(SpendLocation location) {
  return AnalyticsHelper::WordFor(location, SpendLocations);
}

void FirebaseRecommendedAnalytics::EarnVirtualCurrency(EarnLocation location, int64_t coinAmount,
                                                       std::optional<int> level) {
  // A given level wins even when it is 0, since only an absent one falls back to the player's next
  // level.
  const int reportedLevel = level.value_or(_player->NextLevel());
  Send("earn_virtual_currency", {{"location", GetEarnLocation(location)},
                                 TownParameter(),
                                 {"level", reportedLevel},
                                 {"value", coinAmount},
                                 {"value_type", "coin"},
                                 CoinBalance()});
  Log(fmt::format(
      "[EarnVirtualCurrency] location: {0}, townId: {1}, level: {2}, coinAmount: {3}, valueType: {4}, coinBalance: {5}",
      GetEarnLocation(location), _town->Id(), reportedLevel, coinAmount, "coin", _player->Coin()));
}

// Takes no level of its own, so stars are reported at the player's next level.
void FirebaseRecommendedAnalytics::EarnStarCurrency(EarnLocation location, int64_t starAmount) {
  Log(fmt::format("EarnStarCurrency : {0}, starAmount : {1}, level : {2}", GetEarnLocation(location), starAmount,
                  _player->NextLevel()));
  Send("earn_star_currency", {{"location", GetEarnLocation(location)},
                              TownParameter(),
                              Level(),
                              {"value", starAmount},
                              {"value_type", "star"},
                              StarBalance()});
}

// The prize is optional: an absent value or type is shown as empty text in the log, and the event
// takes the optional itself through OptionalText.
void FirebaseRecommendedAnalytics::SpendVirtualCurrency(SpendLocation location, int coinAmount,
                                                        std::optional<std::string> prizeValue,
                                                        std::optional<std::string> prizeType) {
  // The log shows the enumerator's name, while the event carries the word from SpendLocations, so
  // the two can differ for one spending.
  Log(fmt::format("SpendVirtualCurrency: {0} coinAmount: {1} prizeValue: {2} prizeType: {3}", EnumName(location),
                  coinAmount, prizeValue.value_or(""), prizeType.value_or("")));
  Send("spend_virtual_currency", {{"location", GetSpendLocation(location)},
                                  TownParameter(),
                                  Level(),
                                  {"value", coinAmount},
                                  {"value_type", "coin"},
                                  CoinBalance(),
                                  OptionalText("prize_value", prizeValue),
                                  OptionalText("prize_type", prizeType)});
  // Milestones are extra events, sent after the spending itself; other locations send none.
  if (location == SpendLocation::PlayOn) SendMilestone("play_on");
  if (location == SpendLocation::BoosterPurchase) SendMilestone("boosters_purchased");
}

}  // namespace Kelvo::Lumora::Analytics
