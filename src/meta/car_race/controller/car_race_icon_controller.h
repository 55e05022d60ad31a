#pragma once

#include "kit/icons/remote_icon_controller.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"

namespace Kelvo::Lumora::MainScene {
class IIconsPanelController;
}
namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceAnalytics;
class CarRaceEventModel;
class CarRaceMainController;
class ICarRaceCacheHelper;

// The race's icon in the left column: the player's rank, the time left or a status word, a car that drives in with
// the points gained since it last showed, and a shake every 5 s while the player has not joined.
class CarRaceIconController final : public MainScene::RemoteIconController, public MainScene::IconScoreAnimation {
 public:
  static constexpr std::string_view AssetKey = "CarRaceIcon";
  // The labels of the race's art: the scene and its popups, and what a preview needs.
  static constexpr std::string_view CarRaceAssetLabel = "CarRaceEvent";
  static constexpr std::string_view CarRaceAssetIcon = "CarRaceIcon";
  static constexpr std::string_view CarRaceAssetPopup = "CarRacePopup";
  // How often the icon shakes while the player has not joined, in seconds.
  static constexpr float ShakeSeconds = 5;

  void Initialize() override;
  // Shows or removes the icon, and brings its rank and words up to date.
  void ReloadEvent() { Reload().RunSilent(); }
  void SetDelegate(Weak<CarRaceMainController> delegate) { _delegate = std::move(delegate); }
  void StopIconDustAnimationLoop() { _shake.Stop(); }

  bool IsAvailableForScoreAnimationCalculation() override { return IsActive() && WillPlayScoreAnimation(); }

  Task<> OnIconClicked() override;
  void OnIconDidShow() override;
  void OnIconDidHide() override;
  void OnIconTimerExpired() override;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;
  Task<> Reload();
  Task<> OnShown();
  Task<> TryUpdateScore();
  bool CanShowIcon() const;
  bool WillPlayScoreAnimation() const;
  Task<> UpdateRankAndStateText();
  void StartShakeLoop();

  Inject<CarRaceEventModel> _eventModel{this};
  Inject<ICarRaceCacheHelper> _cache{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<CarRaceAnalytics> _analytics{this};
  Inject<MainScene::IIconScoreAnimationManager> _scoreAnimations{this};
  Inject<MainScene::IIconsPanelController> _iconsPanel{this};
  Weak<CarRaceMainController> _delegate;
  Timer _shake;
  int _previousScore = 0;
  bool _iconClicked = false;
  bool _canClickIcon = true;
  bool _canFetchImmediateOnExpire = true;
  bool _isScoreAnimationInProgress = false;
  bool _isRankAnimationInProgress = false;
};

}  // namespace Kelvo::Lumora::CarRace
