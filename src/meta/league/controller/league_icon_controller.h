#pragma once

#include "kit/icons/remote_icon_controller.h"

namespace Kelvo::Lumora::League {

class LeagueMainController;
class LeagueModel;

// Shows the league's icon while the league runs or is announced: the tier, the place, the time left, and what waits
// once it has ended.
class LeagueIconController final : public MainScene::RemoteIconController {
 public:
  static constexpr std::string_view IconKey = "LeagueIcon";
  static constexpr std::string_view AssetLabel = "LeagueEvent";

  void Initialize() override;

  // Shows or hides the icon by the league's state.
  Task<> Update();
  // Update, then place, status and tier.
  Task<> ReloadEvent();
  void OnRankUpdate();
  // Opens the league's popup.
  Task<> OnIconClicked() override;
  void OnIconDidShow() override;
  void OnIconTimerExpired() override;

 protected:
  void OnConnectionStatusChanged(NetworkStatus status) override;

 private:
  bool AreAssetsReady();
  void UpdateRankAndStateText();
  void UpdateBadge();

  Inject<LeagueModel> _league{this};
  Inject<LeagueMainController> _main{this};
  bool _assetsReady = false;
};

}  // namespace Kelvo::Lumora::League
