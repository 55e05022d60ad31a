#pragma once

#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/league/controller/league_icon_controller.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugLeagueModel;

// What the ladybug league's icon asks of the league.
class ILadyBugLeagueIconControllerDelegate {
 public:
  // The icon of a league that concerns the player, or of a preview.
  virtual Task<> OnLeagueIconClicked() = 0;
  virtual Task<> OnLeaguePreviewIconClicked() = 0;

 protected:
  ~ILadyBugLeagueIconControllerDelegate() = default;
};

// The ladybug league's icon: every league's icon, and after a won level that scored, the streak and the points rise
// from it as the town comes back. Taps wait until that has played.
class LadyBugLeagueIconController final : public League::BaseLeagueIconController,
                                          public MainScene::IconScoreAnimation {
 public:
  static constexpr std::string_view IconKey = "LadyBugLeagueIconView";
  static constexpr int ScoreAnimationMilliseconds = 1650;
  static constexpr int TapsAfterMilliseconds = 1000;

  LadyBugLeagueIconController()
      : BaseLeagueIconController(IconKey, LadyBugConstants::AssetLabel, "[LadyBug][League] ") {}

  void Initialize() override;
  void SetDelegate(Weak<ILadyBugLeagueIconControllerDelegate> iconDelegate) { _delegate = std::move(iconDelegate); }
  // The league's score grew by `delta` in the last won level; it shows when the icon next appears.
  void OnScoreUpdate(int delta);
  void UpdateNetworkStatus();

  Task<> OnIconClicked() override;
  void OnIconDidShow() override;
  void OnIconTimerExpired() override;

  bool IsAvailableForScoreAnimationCalculation() override { return IsActive() && _cachedDelta > 0; }
  bool HasPhase1ScoreAnimation() override { return true; }

  // Raised as the icon's countdown ends, before the icon decides whether to stay.
  Event<> OnLeagueIconTimerExpired;

 private:
  League::BaseLeagueModel& Model() const override;
  bool IsRankFrozen() const override { return _isScoreAnimating; }
  Task<> Appear();
  Task<> TryUpdateScore();

  Inject<LadyBugLeagueModel> _league{this};
  Inject<MainScene::IIconScoreAnimationManager> _scoreAnimations{this};
  Weak<ILadyBugLeagueIconControllerDelegate> _delegate;
  int _cachedDelta = 0;
  bool _isTapping = false;
  bool _tapsAllowed = true;
  bool _isScoreAnimating = false;
};

}  // namespace Kelvo::Lumora::LadyBug
