#pragma once

#include "kit/icons/remote_icon_controller.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Journey {

class IJourneyMainController;
class JourneyAssetController;
class JourneyIntroPopupController;
class JourneyMainModel;

class IJourneyIconControllerDelegate {
 public:
  virtual ~IJourneyIconControllerDelegate() = default;

  virtual void OnJourneyTimerExpired() = 0;
};

// The journey's icon in the left column, shown while the season runs for the player, in its preview, and after its
// end while rewards wait: the bar of the current step, the rewards to collect, the time left, and the wagons (coins
// once the road is done) that the last won levels brought.
class JourneyIconController final : public MainScene::RemoteIconController,
                                    public MainScene::IIconScoreAnimationController {
 public:
  void Initialize() override;
  void SetDelegate(Weak<IJourneyIconControllerDelegate> delegate) { _delegate = std::move(delegate); }

  Task<> InitAndUpdateIcon();
  // Replaces what waits to be shown; it does not add up.
  void OnScoreUpdate(int delta);
  void OnEventEnded() { UpdateIconState().RunSilent(); }
  void OnUserStateUpdated() { UpdateIconData(true); }
  void TicketTypeUpdated() { UpdateIconData(true); }

  bool IsAvailableForScoreAnimationCalculation() override { return IsActive() && _cachedScoreDelta > 0; }
  bool HasPhase1ScoreAnimation() override { return false; }
  void SetScoreAnimationDurations(MainScene::IconAnimationDurationData durations) override { _durations = durations; }
  Task<> GetAnimationAwaiter() override { return _tcs ? _tcs->GetTask() : Task<>(); }

  Task<> OnIconClicked() override;
  void OnIconDidShow() override;
  // The icon stays: the season's rewards can still be collected.
  void OnIconTimerExpired() override;

 private:
  Task<> Update();
  Task<bool> CanShowIcon();
  Task<> UpdateIconState();
  void UpdateIconData(bool animate);
  Task<> OnShown();
  Task<> TryUpdateScore();

  Inject<JourneyMainModel> _model{this};
  Inject<IJourneyMainController> _journey{this};
  Inject<JourneyAssetController> _assets{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<MainScene::IIconScoreAnimationManager> _scoreAnimations{this};
  Inject<JourneyIntroPopupController> _introPopup{this};
  Weak<IJourneyIconControllerDelegate> _delegate;
  MainScene::IconAnimationDurationData _durations;
  std::optional<Completion<>> _tcs;
  std::string _iconKey;
  int _cachedScoreDelta = 0;
  bool _iconClickEnabled = true;
};

}  // namespace Kelvo::Lumora::Journey
