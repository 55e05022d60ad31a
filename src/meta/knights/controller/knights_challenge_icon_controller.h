#pragma once

#include "kit/icons/remote_icon_controller.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"

namespace Kelvo::Lumora::MainScene {
class IIconsPanelController;
}

namespace Kelvo::Lumora::Knights {

class KnightsChallengeMainController;
class KnightsChallengeModel;

// The challenge's icon in the left column: the time left in the challenge or the event, a status word once there is a
// result, and a lance that brings the points won since it last showed.
class KnightsChallengeIconController final : public MainScene::RemoteIconController,
                                             public MainScene::IconScoreAnimation {
 public:
  static constexpr std::string_view AssetKey = "KnightsChallengeIcon";

  void Initialize() override;
  void SetDelegate(Weak<KnightsChallengeMainController> delegate) { _delegate = std::move(delegate); }
  // Shows or removes the icon after new event data.
  void ReloadEvent() { Reload().RunSilent(); }
  void UpdateIcon() { RefreshIcon().RunSilent(); }

  bool IsAvailableForScoreAnimationCalculation() override;

  Task<> OnIconClicked() override;
  void OnIconDidShow() override;
  void OnIconTimerExpired() override;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;
  Task<> Reload();
  Task<> RefreshIcon();
  Task<> OnShown();
  Task<> TryUpdateScore();
  bool AssetsReady();

  Inject<KnightsChallengeModel> _model{this};
  Inject<MainScene::IIconScoreAnimationManager> _scoreAnimations{this};
  Inject<MainScene::IIconsPanelController> _iconsPanel{this};
  Weak<KnightsChallengeMainController> _delegate;
  int64_t _prevScore = 0;
  bool _canClickIcon = true;
  bool _iconClicked = false;
  bool _isRankAnimationInProgress = false;
  bool _isScoreAnimationInProgress = false;
  bool _assetsReady = false;
};

}  // namespace Kelvo::Lumora::Knights
