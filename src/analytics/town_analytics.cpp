/*
 * Reports the start and completion of the current town and each attempt to upgrade one of its
 * items. The town's id, rewards and remaining upgrades are read from the shared town model at the
 * moment of the call, so the model must still hold the town being reported.
 */
#include "analytics/town_analytics.h"

#include "analytics/analytics_helper.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

// Completing one of these towns also sends a milestone.
constexpr int SpecialTowns[] = {1, 3, 7, 10, 13, 20};

}  // namespace

void TownAnalytics::TownStart() {
  Log(fmt::format("TownStart : {0}", _town->Id()));
  Send("town_start", {TownParameter(), Level(), HammerBalance()});
}

void TownAnalytics::TownComplete() {
  // Each reward becomes "id:amount", and commas separate the rewards.
  const std::string rewards = AnalyticsHelper::Join(_town->Rewards(), ",", [](const Town::RewardModel& reward) {
    return fmt::format("{0}:{1}", AnalyticsHelper::BoosterId(reward.type), reward.amount);
  });
  Log(fmt::format("TownComplete : {0}", _town->Id()));
  Log("rewards : " + rewards);
  Send("town_complete", {TownParameter(), Level(), {"reward_booster", rewards}, HammerBalance()});
  // Town 7 sends "town_complete_7" as well; town 8 sends only the general event.
  if (std::ranges::count(SpecialTowns, _town->Id()) > 0) SendMilestone(fmt::format("town_complete_{}", _town->Id()));
}

void TownAnalytics::ItemUpgrade(const Town::TownItemModel& item, bool result) {
  // Item ids start at 0 in the model and are reported from 1, here and in "object_ID".
  Log(fmt::format("ItemUpgrade ObjectId : {0}", item.id + 1));
  Log(fmt::format("UpgradePrice : {0}", item.UpgradePrice()));
  Log(fmt::format("RemainingUpgrade : {0}", _town->GetRemainingUpgrade()));
  Log(fmt::format("result : {0}", BoolText(result)));
  Send("upgrade_object", {TownParameter(),
                          Level(),
                          {"result", result ? "success" : "fail"},
                          {"upgrade_cost", item.UpgradePrice()},
                          {"object_ID", item.id + 1},
                          {"remaining_upgrade", _town->GetRemainingUpgrade()},
                          HammerBalance()});
}

}  // namespace Kelvo::Lumora::Analytics
