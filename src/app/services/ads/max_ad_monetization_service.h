#pragma once

#include "app/services/ads/max_ad_controllers.h"
#include "board/session/i_level_lifecycle.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/i_network_checker.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Services {

class AdMonAvailableTask;
class AdMonModel;
struct ServiceSettings;

// Starts the ad SDK after the first login with a network, and then asks the server which ads the player may see.
class MaxAdMonetizationService final : public Object,
                                       public IAdMonetizationController,
                                       public Game::ILevelLifecycle,
                                       public IInitializable {
 public:
  void Initialize() override;
  std::string_view LifecycleName() const override { return "AdMonetization"; }

  bool IsSDKInitialized() const override { return _sdk->IsInitialized(); }
  bool IsRewardedAdReady() const override { return _rewarded && _rewarded->IsAdReady(); }
  bool IsInterstitialReady() const override { return _interstitial && _interstitial->IsAdReady(); }
  // After every won level: asks the server again at the levels that it named.
  void OnLevelCompleted() override;

  void ShowRewardedAd(std::string_view placement) override {
    if (_rewarded) _rewarded->ShowRewardedAd(placement);
  }
  void ShowInterstitial(std::string_view placement) override {
    if (_interstitial) _interstitial->ShowInterstitial(placement);
  }
  bool IsGrantedRewardedAd(std::string_view placement) const override {
    return _rewarded && _rewarded->IsGrantedRewardedAd(placement);
  }
  bool ConsumeRewardedAd(std::string_view placement) override {
    return _rewarded && _rewarded->ConsumeRewardedAd(placement);
  }

 private:
  Task<> OnPlayerAuth();
  void InitControllers();

  Inject<Platform::IAdSdk> _sdk{this};
  Inject<ServiceSettings> _settings{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<AdMonModel> _model{this};
  Inject<AdMonAvailableTask> _availableTask{this};
  Inject<INetworkChecker> _network{this};
  Inject<SignalBus> _signals{this};
  // Empty until the SDK is up.
  Ref<MaxInterstitialAdController> _interstitial;
  Ref<MaxRewardedAdController> _rewarded;
};

}  // namespace Kelvo::Lumora::Services
