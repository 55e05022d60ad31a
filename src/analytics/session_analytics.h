#pragma once

#include "analytics/analytics_base.h"
#include "app/services/social/i_facebook_controller.h"
#include "engine/runtime/wall_clock.h"
#include "foundation/util/app_state_listener.h"

namespace Kelvo::Lumora {
namespace App {
class LanguageModel;
}
namespace Player {
class ILifeCountdownService;
class ITimeService;
class TimeModel;
class UserCredentialsModel;
struct PlayerGroupModel;
}  // namespace Player
namespace Tutorials {
class TutorialModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Analytics {

class SessionManager;

// Session starts and their milestones, the player's balances at every start and resume, logins and account links.
class SessionAnalytics final : public AnalyticsBase, public IDisposable {
 public:
  void Start();
  void LogFbConnected(Services::FacebookLinkLocation location);
  void LogAuthEvent() { SendMilestone("af_login"); }
  void Dispose() override;

 private:
  void StartSession();
  void LogSessionStart();
  void LogSessionCounter(int counter);
  void LogBalance();
  void OnAppPause();
  void OnAppResume();
  void OnPlayerLifeUpdated();

  Inject<SessionManager> _sessions{this};
  Inject<IAppStateListener> _appState{this};
  Inject<App::LanguageModel> _language{this};
  Inject<Player::ILifeCountdownService> _lifeCountdown{this};
  Inject<Player::ITimeService> _timeService{this};
  Inject<Player::PlayerGroupModel> _group{this};
  Inject<Player::TimeModel> _time{this};
  Inject<Player::UserCredentialsModel> _credentials{this};
  Inject<Tutorials::TutorialModel> _tutorials{this};
  // Set during a pause in which a life falls due: the balance is then reported once that life has been added.
  std::optional<DateTime> _lifeRefillTime;
};

}  // namespace Kelvo::Lumora::Analytics
