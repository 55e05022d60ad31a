#include "app/services/ads/max_ad_monetization_service.h"

#include "app/player/player_model.h"
#include "app/services/ads/ad_mon_available_task.h"
#include "app/services/service_settings.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "protocol/commands/auth_command_response_signal.h"

namespace Kelvo::Lumora::Services {

namespace {

void Log(std::string_view message) { KelvoLogger::Info("[MaxAdMonetizationService] {}", message); }

}  // namespace

void MaxAdMonetizationService::Initialize() {
  if (IsSDKInitialized()) InitControllers();
  _signals->On<Network::AuthCommandResponseSignal>().Subscribe(this, &MaxAdMonetizationService::OnPlayerAuth);
}

void MaxAdMonetizationService::OnLevelCompleted() {
  const int level = _player->NextLevel() + 1;
  Log(fmt::format("Reached level : {}", level));
  if (_model->HasReachedToALevelMilestone(level)) _availableTask->Execute().RunSilent();
}

Task<> MaxAdMonetizationService::OnPlayerAuth() {
  Log("OnPlayerAuth");
  if (!IsSDKInitialized()) {
    if (_network->IsNotReachableToNetwork()) {
      Log("Max SDK is not reaching To Network!, skip Max SDK init");
      co_return;
    }
    Log("Max SDK initializing");
    co_await _sdk->Initialize(_settings->adSdkKey, std::to_string(_player->Id()));
    Log("Max SDK Initialized");
  }
  InitControllers();
  _availableTask->Execute().RunSilent();
  _signals->On<Network::AuthCommandResponseSignal>().Unsubscribe(this);
}

void MaxAdMonetizationService::InitControllers() {
  if (_rewarded) return;
  using Platform::AdFormat;
  _interstitial =
      Make<MaxInterstitialAdController>(_sdk->Unit(AdFormat::Interstitial, _settings->interstitialAdUnitId), *this);
  _rewarded = Make<MaxRewardedAdController>(_sdk->Unit(AdFormat::Rewarded, _settings->rewardedAdUnitId), *this);
}

}  // namespace Kelvo::Lumora::Services
