#pragma once

#include "kit/icons/remote_icon_controller.h"

namespace Kelvo::Lumora::League {

class BaseLeagueModel;
class LeagueMainController;
class LeagueModel;

// Shows a league's icon while the league runs or is announced: the place, the time left, and what waits once it has
// ended. A league derives it and names its model.
class BaseLeagueIconController : public MainScene::RemoteIconController {
 public:
  void Initialize() override;

  // Shows or hides the icon by the league's state.
  Task<> Update();
  // Update, then place, status and badge.
  Task<> ReloadEvent();
  void OnRankUpdate();
  // Whether the league's art is on the device, as another check found.
  void SetAssetStatus(bool isReady) { _assetsReady = isReady; }
  void OnIconDidShow() override;
  void OnIconTimerExpired() override;

 protected:
  BaseLeagueIconController(std::string_view iconKey, std::string_view assetLabel, std::string_view logTag)
      : _iconKey(iconKey), _assetLabel(assetLabel), _logTag(logTag) {}

  virtual BaseLeagueModel& Model() const = 0;
  // The rank shows once the player is in a group.
  virtual void UpdateBadge();
  // While the icon counts a score, its place waits.
  virtual bool IsRankFrozen() const { return false; }

  bool AreAssetsReady();
  void UpdateRankAndStateText();
  void OnConnectionStatusChanged(NetworkStatus status) override;
  std::string_view LogTag() const { return _logTag; }

 private:
  std::string_view _iconKey;
  std::string_view _assetLabel;
  std::string_view _logTag;
  bool _assetsReady = false;
};

// The tiered league's icon, with the player's tier cup.
class LeagueIconController final : public BaseLeagueIconController {
 public:
  static constexpr std::string_view IconKey = "LeagueIcon";
  static constexpr std::string_view AssetLabel = "LeagueEvent";

  LeagueIconController() : BaseLeagueIconController(IconKey, AssetLabel, "[League]") {}

  // Opens the league's popup.
  Task<> OnIconClicked() override;

 private:
  BaseLeagueModel& Model() const override;
  void UpdateBadge() override;

  Inject<LeagueModel> _league{this};
  Inject<LeagueMainController> _main{this};
};

}  // namespace Kelvo::Lumora::League
