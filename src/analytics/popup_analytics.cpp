/*
 * Reports what happens in several popups: the video meter, the store review, the menu and the
 * offer to remove ads. Each method builds one event from its arguments and the player's current
 * town and level, and keeps nothing between calls. Coins among granted rewards are passed on to
 * the shared currency report.
 */
#include "analytics/popup_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "analytics/monetization_analytics.h"
#include "app/player/player_model.h"
#include "meta/live_events/video_meter/video_meter_model.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {

using namespace AnalyticsHelper;

void PopupAnalytics::LogVideoMeterPopup(const std::string& action, int videoPoint,
                                        std::span<const LiveEvents::IrregularProgressBarPhase> phases,
                                        int64_t trackingId) {
  using Phase = LiveEvents::IrregularProgressBarPhase;
  // These defaults remain when a success matches no phase: the event still goes out, with a prize
  // of "0" and an empty type.
  std::string prizeValue = "0";
  std::string prizeType;
  if (action != "success") {
    // Any action but "success" lists the prizes of all phases, in the order of the phases, so that
    // amounts, types and reward_points line up by position.
    prizeValue = Join(phases, ",", [](const Phase& phase) { return GetRewardAmount(phase.reward); });
    prizeType = Join(phases, ",", [](const Phase& phase) { return GetRewardName(phase.reward); });
  } else if (const auto reached = std::ranges::find(phases, videoPoint, &Phase::maxCount); reached != phases.end()) {
    // On success only the phase just reached is reported, and its maxCount has to equal the points
    // exactly. With phases at 5 and 10, 10 points report the second prize, while 7 points find no
    // phase and keep the defaults.
    prizeValue = std::to_string(GetRewardAmount(reached->reward));
    prizeType = EnumName(reached->reward.type);
  }
  Send("video_meter", {TownParameter(),
                       Level(),
                       {"action", action},
                       {"video_point", videoPoint},
                       {"reward_points", Join(phases, ",", &Phase::maxCount)},
                       {"prize_value", prizeValue},
                       {"prize_type", prizeType},
                       {"tracking_id", trackingId}});
}

void PopupAnalytics::EarnVirtualCurrency(const Shop::RewardList& rewards, EarnLocation location) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    // Each coin reward is reported by itself, without adding them up: two rewards of 50 and 100
    // coins make two reports. Rewards of other types are passed over.
    if (reward.type == Shop::PMPurchaseItemType::Coin) _currency->EarnVirtualCurrency(location, reward.amount);
  }
}

void PopupAnalytics::LogStoreReviewPopup(bool isRate) {
  // There is no action for closing the popup: whatever is not a rating is reported as "open".
  const char* action = isRate ? "rate" : "open";
  Log(fmt::format("Town: {0} Level: {1} Action: {2}", _town->Id(), _player->NextLevel(), action));
  Send("rate_app_popup", {TownParameter(), Level(), {"action", action}});
}

void PopupAnalytics::LogMenuOpen() {
  Send("menu_open", {TownParameter(), Level()});
  Log(fmt::format("[PopupAnalytics][menu_open] Town:{}, Level:{}", _town->Id(), _player->NextLevel()));
}

void PopupAnalytics::LogMenuClick(const std::string& buttonClick) {
  Send("menu_click", {TownParameter(), Level(), {"button_click", buttonClick}});
  Log(fmt::format("[PopupAnalytics][menu_click] Town:{}, Level:{}, ButtonClick:{}", _town->Id(), _player->NextLevel(),
                  buttonClick));
}

// The product is taken by reference, so unlike in the purchase reports the caller must have found
// it before calling.
void PopupAnalytics::LogRemoveAdOfferPopup(const std::string& action, const ReportedProduct& product) {
  Send("remove_ad", {TownParameter(),
                     Level(),
                     {"action", action},
                     {"price", product.price},
                     {"price_currency", product.currency},
                     {"prize", GetRewardAmounts(product.rewards)},
                     {"prize_type", GetRewardNames(product.rewards)},
                     {"product_id", product.productId}});
}

}  // namespace Kelvo::Lumora::Analytics
