#pragma once

#include "kit/icons/remote_icon_controller.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::League {

class BaseLeagueModel;
class LeagueIconViewBase;
class LeagueMainController;
class LeagueModel;

// Shows a league's icon while the league runs or is announced: the place, the time left, and what waits once it has
// ended. After a won level that scored, the streak and the points rise from it as the town comes back; taps wait
// until that has played. A league derives it and names its model and where a tap leads.
class BaseLeagueIconController : public MainScene::RemoteIconController, public MainScene::IconScoreAnimation {
 public:
  static constexpr int ScoreAnimationMilliseconds = 1650;
  static constexpr int TapsAfterMilliseconds = 1000;

  void Initialize() override;

  // Shows or hides the icon by the league's state.
  Task<> Update();
  // Update, then place, status and badge.
  Task<> ReloadEvent();
  void OnRankUpdate();
  // The league's score grew by `delta` in the last won level; it shows when the icon next appears.
  void OnScoreUpdate(int delta);
  void UpdateNetworkStatus();
  // Whether the league's art is on the device, as another check found.
  void SetAssetStatus(bool isReady) { _assetsReady = isReady; }

  Task<> OnIconClicked() override;
  void OnIconDidShow() override;
  void OnIconTimerExpired() override;

  bool IsAvailableForScoreAnimationCalculation() override { return IsActive() && _cachedDelta > 0; }
  bool HasPhase1ScoreAnimation() override { return true; }

 protected:
  BaseLeagueIconController(std::string_view iconKey, std::string_view assetLabel, std::string_view logTag)
      : _iconKey(iconKey), _assetLabel(assetLabel), _logTag(logTag) {}

  virtual BaseLeagueModel& Model() const = 0;
  // The rank shows once the player is in a group.
  virtual void UpdateBadge();
  // A tap on the icon of a league that concerns the player, and on that of a preview.
  virtual Task<> OpenLeague() = 0;
  virtual Task<> OpenPreview() = 0;
  // The words of the popup's intro, which opens from the icon or by itself with more new words than its first frame
  // could draw: they are drawn ahead while the icon shows.
  virtual std::vector<std::string> IntroTerms() const = 0;

  bool AreAssetsReady();
  void UpdateRankAndStateText();
  void OnConnectionStatusChanged(NetworkStatus status) override;
  std::string_view LogTag() const { return _logTag; }

 private:
  Task<> Appear();
  Task<> TryUpdateScore();

  Inject<MainScene::IIconScoreAnimationManager> _scoreAnimations{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  std::string_view _iconKey;
  std::string_view _assetLabel;
  std::string_view _logTag;
  bool _assetsReady = false;
  int _cachedDelta = 0;
  bool _isTapping = false;
  bool _tapsAllowed = true;
  // While the icon counts a score, its place waits.
  bool _isScoreAnimating = false;
};

// The tiered league's icon, with the player's tier cup.
class LeagueIconController final : public BaseLeagueIconController {
 public:
  static constexpr std::string_view IconKey = "LeagueIcon";
  static constexpr std::string_view AssetLabel = "LeagueEvent";

  LeagueIconController() : BaseLeagueIconController(IconKey, AssetLabel, "[League]") {}

 private:
  BaseLeagueModel& Model() const override;
  void UpdateBadge() override;
  Task<> OpenLeague() override;
  Task<> OpenPreview() override;
  std::vector<std::string> IntroTerms() const override { return {"League/intro_title", "League/intro_info"}; }

  Inject<LeagueModel> _league{this};
  Inject<LeagueMainController> _main{this};
};

}  // namespace Kelvo::Lumora::League
