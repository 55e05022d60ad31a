/*
 * Splits the race's objects between two scopes. The main scope gets what has to work without the
 * track on screen: models, commands, tasks, analytics and the controllers behind the icon and the
 * popups. The installer of the race scene adds the scene's views and the three controllers that go
 * with them. A new binding belongs in the main scope if anything there injects it.
 */
#include "meta/car_race/car_race_installer.h"

#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "meta/car_race/car_race_scene_tasks.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/controller/car_race_icon_controller.h"
#include "meta/car_race/controller/car_race_main_controller.h"
#include "meta/car_race/controller/car_race_popup_controller.h"
#include "meta/car_race/controller/car_race_retry_controller.h"
#include "meta/car_race/controller/car_race_reward_controller.h"
#include "meta/car_race/controller/car_race_scene_controller.h"
#include "meta/car_race/controller/car_race_show_scene_controller.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/car_race/network/car_race_network_controller.h"
#include "meta/car_race/view/car_race_reward_animation.h"
#include "meta/car_race/view/car_race_scene_view.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// The race scene's own objects. A claim's command and task live in the main scene: a claim answered after the scene
// has closed still pays.
class CarRaceInstaller final : public SceneInstaller {
 public:
  // The views go in as instances, as they are children that the installer already holds; the
  // controllers are bound by type.
  void InstallBindings(Scope& scope) override {
    scope.BindInstance(Ref(_view.Get()));
    scope.BindInstance(Ref(_character.Get()));
    scope.BindInstance(Ref(_rewardAnimation.Get()));
    scope.Bind<CarRaceRetryController>();
    scope.Bind<CarRaceRewardController>();
    scope.Bind<CarRaceSceneController>();
  }

 private:
  Child<CarRaceSceneView> _view{this, "Track"};
  Child<CarRaceCharacterView> _character{this, "Character"};
  Child<CarRaceRewardAnimation> _rewardAnimation{this, "RewardAnimation"};
};

// Constructed during static initialization, so no call has to name the installer.
const ViewRegistration<CarRaceInstaller> Registration;

}  // namespace

void InstallCarRace(Scope& main) {
  main.Bind<CarRaceEventModel>();
  main.Bind<CarRaceRewardModel>();
  // The types after the first are interfaces to inject by: the icon controller asks for
  // `ICarRaceCacheHelper`, not for this class.
  main.Bind<CarRaceCacheHelper, ICarRaceCacheHelper>();
  main.Bind<CarRaceStartRequestCommand>();
  main.Bind<CarRaceStateSyncCommand>();
  main.Bind<CarRaceClaimAndExitCommand>();
  main.Bind<CarRaceClaimAndExitTask>();
  main.Bind<CarRaceStartMyRaceTask>();
  main.Bind<CarRaceStateSyncTask>();
  main.Bind<CarRaceAnalytics>();
  main.Bind<CarRaceNetworkController, LiveEvents::IEventNetworkController>();
  main.Bind<CarRaceEventReceiver, LiveEvents::ILiveEventReceiver>();
  main.Bind<CarRaceIconController>();
  main.Bind<CarRacePopupController>();
  main.Bind<CarRaceShowSceneController>();
  // One controller stands behind all three interfaces, so each of them leads to the same listener
  // and icon delegate.
  main.Bind<CarRaceMainController, ICarRaceMainController, Game::ILevelLifecycle, LiveEvents::IEventIntro>();
  main.Bind<OpenCarRaceSceneTask>();
  main.Bind<CloseCarRaceSceneTask>();
}

}  // namespace Kelvo::Lumora::CarRace
