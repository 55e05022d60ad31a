/*
 * Reports the lucky spin's opening and its won prize as one event told apart by its action, and
 * passes coins spent and prizes claimed on to the currency and card reports. The prize, the price
 * and the event's id are read from the spin model at the time of the call, so each method has to
 * be called while the model still holds the spin it is meant to report.
 */
#include "analytics/lucky_spin_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

constexpr char LuckySpinEvent[] = "lucky_spin";

std::pair<std::string, std::string> SpinPrice(const std::optional<Shop::CostBaseModel>& cost) {
  // A stage without a cost yields two empty texts, so the price parameters are still sent, only
  // blank.
  return cost ? AnalyticsHelper::GetPrice(*cost) : std::pair<std::string, std::string>{};
}

}  // namespace

Platform::Parameters LuckySpinAnalytics::Common(const char* action) const {
  return {TownParameter(), Level(), {"action", std::string(action)}};
}

void LuckySpinAnalytics::SpendVirtualCurrencyEvent(int64_t coinAmount) {
  _firebase->SpendVirtualCurrency(SpendLocation::LuckySpin, static_cast<int>(coinAmount));
}

void LuckySpinAnalytics::ClaimRewardEvent() {
  const Shop::RewardBaseModel reward = _luckySpinModel->WonReward();
  // A card goes to the card collection's report and coins count as earnings. A prize of another
  // type is not reported here; SuccessEvent names it whatever its type.
  if (reward.type == Shop::PMPurchaseItemType::Card) {
    _cardCollectionAnalytics->LogPossibleCardPackWin({reward}, Cards::PackWinLocation::LuckySpin);
  } else if (reward.type == Shop::PMPurchaseItemType::Coin) {
    _firebase->EarnVirtualCurrency(EarnLocation::LuckySpin, reward.amount);
  }
}

void LuckySpinAnalytics::OpenEvent() {
  Platform::Parameters parameters = Common("open");
  auto [price, currency] = SpinPrice(_luckySpinModel->currentConfig.cost);
  parameters.push_back({"price", std::move(price)});
  parameters.push_back({"price_currency", std::move(currency)});
  parameters.push_back({"tracking_id", _luckySpinModel->eventId});
  Send(LuckySpinEvent, std::move(parameters));
}

void LuckySpinAnalytics::SuccessEvent() {
  Platform::Parameters parameters = Common("success");
  // The helpers for amounts and names work on lists, so the one prize is wrapped in a list of its
  // own.
  const Shop::RewardList won{_luckySpinModel->WonReward()};
  parameters.push_back({"prize", AnalyticsHelper::GetRewardAmounts(won)});
  parameters.push_back({"prize_type", AnalyticsHelper::GetRewardNames(won)});
  auto [price, currency] = SpinPrice(_luckySpinModel->currentConfig.cost);
  parameters.push_back({"price", std::move(price)});
  parameters.push_back({"price_currency", std::move(currency)});
  parameters.push_back({"tracking_id", _luckySpinModel->eventId});
  Send(LuckySpinEvent, std::move(parameters));
}

}  // namespace Kelvo::Lumora::Analytics
