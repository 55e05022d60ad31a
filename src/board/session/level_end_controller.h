/*
 * Declares one object that serves two sides: the level's flow, which awaits its animations as
 * tasks, and the level view, for which it is the delegate. The animation methods return tasks, so
 * a caller decides what must wait for them. The private part covers the ad, from the network check
 * to the failure path, and works through injected services that are only forward declared here.
 */
#pragma once

#include "board/session/i_level_end_controller.h"
#include "board/session/i_level_view_delegate.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"

namespace Kelvo::Lumora {
namespace Analytics {
class FeatureUnlockAnalytics;
}
namespace Popups {
class IBadNetworkPopupController;
}
namespace Services {
class AdMonModel;
class AdWatchTask;
class IAdMonetizationController;
}  // namespace Services
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

class ILevelView;
class LevelEndView;

// Stands between the level's flow and its view, and runs the ad that multiplies a win's coins.
class LevelEndController final : public Object,
                                 public ILevelEndController,
                                 public ILevelViewDelegate,
                                 public IInitializable {
 public:
  void Initialize() override;

  Task<> PlayExitAnim(bool animateBlur) override;
  Task<> PlayFailAnim() override;
  Task<> StartLevelCompleteAnim() override;
  // `ReturnToTownTask` awaits this after a win, while the town's interaction is off, so the town
  // takes no input until this task ends.
  Task<> CompleteLevelCompleteAnim() override;
  Task<> StartTutorialLevelCompleteAnim(bool isCompleted) override;
  Task<> CompleteTutorialLevelCompleteAnim() override;

  bool OnWatchAdClicked() override;
  void OnFeatureUnlockTutorialCompleted(Player::FeatureUnlockType type) override;

 private:
  Task<> PlayLevelEndContexts();
  // The key is taken by value, so a task can go on using it after the caller's string is gone.
  Task<> PlayContext(std::string key);
  Task<> WatchAd();
  void ProcessAdShown();
  void OnAdWatchFail(std::string_view reason);

  Inject<ILevelView> _levelView{this};
  Inject<LevelEndView> _levelEndView{this};
  Inject<Services::IAdMonetizationController> _ads{this};
  Inject<Services::AdMonModel> _adMonModel{this};
  Inject<Services::AdWatchTask> _adWatchTask{this};
  Inject<Popups::IBadNetworkPopupController> _badNetworkPopup{this};
  Inject<INetworkChecker> _network{this};
  Inject<Analytics::FeatureUnlockAnalytics> _unlockAnalytics{this};
};

}  // namespace Kelvo::Lumora::Game
