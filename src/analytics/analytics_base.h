#pragma once

#include <optional>
#include <string>

#include "platform/analytics.h"

namespace Kelvo::Lumora {
namespace Player {
class PlayerModel;
}
namespace Services {
class IFirebaseController;
class IAppsFlyerService;
}  // namespace Services
namespace Town {
class TownModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Analytics {

using Platform::Parameter;

inline Parameter OptionalText(const char* name, const std::optional<std::string>& text) {
  return text ? Parameter{name, *text} : Parameter{name, nullptr};
}

// The base of every feature's logger. Events go to the analytics service, and milestones to the attribution service
// too.
class AnalyticsBase : public Object {
 protected:
  // The parameters keep their order.
  void Send(const std::string& event, Platform::Parameters parameters = {});
  void SendToAttribution(const std::string& event);
  void SendMilestone(const std::string& event);
  // A line in the game's own log, under the logger's class name.
  void Log(std::string_view message) const;

  // The parameters that mean the same in every event.
  Parameter TownParameter() const;
  Parameter Level() const;
  Parameter CoinBalance() const;
  Parameter StarBalance() const;
  Parameter LifeBalance() const;
  Parameter HammerBalance() const;
  Parameter Boosters() const { return {"boosters", PrepareBoosterBalanceData()}; }
  // "0:3,1:2,2:0,3:0,4:0"
  std::string PrepareBoosterBalanceData() const;

  Inject<Player::PlayerModel> _player{this};
  Inject<Town::TownModel> _town{this};
  Inject<Services::IAppsFlyerService> _attribution{this};

 private:
  Inject<Services::IFirebaseController> _analytics{this};
};

class AppAnalytics final : public AnalyticsBase {
 public:
  void LogInstalledApps(std::string apps) { Send("other_apps", {{"app_ID", std::move(apps)}}); }
};

}  // namespace Kelvo::Lumora::Analytics
