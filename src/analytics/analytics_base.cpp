/*
 * Passes events to the analytics service, the attribution service or both, and builds the
 * parameters that events share. The values are read from the injected player and town models at
 * the moment of the call, so an event built after a balance changes carries the new balance.
 */
#include "analytics/analytics_base.h"

#include "analytics/analytics_helper.h"
#include "app/player/player_model.h"
#include "app/services/analytics/i_apps_flyer_service.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Analytics {

void AnalyticsBase::Send(const std::string& event, Platform::Parameters parameters) {
  _analytics->LogEvent(event, std::move(parameters));
}

void AnalyticsBase::SendToAttribution(const std::string& event) { _attribution->LogEvent(event); }

// Both services get the same event name, and the analytics one gets it without parameters.
void AnalyticsBase::SendMilestone(const std::string& event) {
  SendToAttribution(event);
  Send(event);
}

void AnalyticsBase::Log(std::string_view message) const {
  KelvoLogger::Info("[PM-Analytics][{0}] : {1}", TypeName(typeid(*this)), message);
}

Parameter AnalyticsBase::TownParameter() const { return {"town", _town->Id()}; }
Parameter AnalyticsBase::Level() const { return {"level", _player->NextLevel()}; }
Parameter AnalyticsBase::CoinBalance() const { return {"coin_balance", _player->Coin()}; }
Parameter AnalyticsBase::StarBalance() const { return {"star_balance", _player->Star()}; }
Parameter AnalyticsBase::LifeBalance() const { return {"life_balance", _player->Life()}; }
Parameter AnalyticsBase::HammerBalance() const { return {"hammer_balance", _player->Hammer()}; }

// Joins one AnalyticsValue for each booster in the order that All() gives, with commas only
// between them, so five boosters make four commas.
std::string AnalyticsBase::PrepareBoosterBalanceData() const {
  return AnalyticsHelper::Join(_player->PlayerBooster().All(), ",", &Player::BoosterModel::AnalyticsValue);
}

}  // namespace Kelvo::Lumora::Analytics
