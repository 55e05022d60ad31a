/*
 * Reports what the player does with the profile: filling it in, opening it, buying an avatar set
 * and changing the avatar. Events of one kind share a name and differ in their action, and each
 * carries the town and the level. Coins spent on a set go to the shared currency report instead of
 * an event of this class.
 */
#include "analytics/player_profile_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/cost_base_model.h"

namespace Kelvo::Lumora::Analytics {
void PlayerProfileAnalytics::SetupPopupOpenEvent() {
  Send("profile_fill", {TownParameter(), Level(), {"action", "open"}});
}

void PlayerProfileAnalytics::SetupPopupConfirmEvent() {
  Send("profile_fill", {TownParameter(), Level(), {"action", "confirm"}});
}

void PlayerProfileAnalytics::ProfilePopupActionEvent(bool addMoreClicked) {
  // The popup's opening and its "add more" button share one event, so each call reports one or the
  // other.
  Send("profile", {TownParameter(), Level(), {"action", addMoreClicked ? "add_more" : "open"}});
}

void PlayerProfileAnalytics::UnlockAvatarEvent(int bundleId, const Shop::CostBaseModel& cost) {
  const auto [price, currency] = AnalyticsHelper::GetPrice(cost);
  Send("profile", {TownParameter(),
                   Level(),
                   {"action", "get_avatar_set"},
                   {"avatar_set_id", bundleId},
                   {"price", price},
                   {"price_currency", currency}});
}

void PlayerProfileAnalytics::SpendVirtualCurrencyEvent(SpendLocation location, int64_t coinAmount, int bundleId) {
  KelvoLogger::Info("[PlayerProfileAnalytics] SpendVirtualCurrencyEvent Coin Amount: {0} ", coinAmount);
  // The bundle is turned into a reward only to get its amount and name from the shared helpers, so
  // that the currency report says what the coins bought.
  const Shop::RewardBaseModel avatar = Shop::RewardBaseModel::AvatarBundle(bundleId);
  _recommended->SpendVirtualCurrency(location, static_cast<int>(coinAmount),
                                     std::to_string(AnalyticsHelper::GetRewardAmount(avatar)),
                                     AnalyticsHelper::GetRewardName(avatar));
}

void PlayerProfileAnalytics::ProfileAvatarChangeEvent(int avatarId, int bundleId) {
  // The bundle comes first in the id, though it is the second argument: avatar 4 of bundle 12 is
  // sent as "12_4". The session's balance event writes its avatar id in the same form.
  Send("avatar_set", {TownParameter(), Level(), {"avatar_id", fmt::format("{0}_{1}", bundleId, avatarId)}});
}

}  // namespace Kelvo::Lumora::Analytics
