/*
 * Wires up the leaderboard scene: nodes that already stand in it are bound as instances, while the
 * controller and the tutorial helper are bound as types.
 */
#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "meta/leaderboard/controller/leaderboard_scene_controller.h"
#include "meta/leaderboard/tutorial/leaderboard_tutorial.h"
#include "meta/leaderboard/view/leaderboard_list.h"
#include "meta/leaderboard/view/leaderboard_reward_claim_animation.h"
#include "meta/leaderboard/view/leaderboard_scene_view.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

// The scene "Leaderboard": the view, its list and the claim's animation, and the controller that serves them.
class LeaderboardSceneInstaller final : public SceneInstaller {
  void InstallBindings(Scope& scope) override {
    // Bound under its interface, because that is what the scene controller injects.
    scope.BindInstance<ILeaderboardSceneView>(Ref(_view.Get()));
    scope.Bind<LeaderboardSceneController, ILeaderboardSceneViewDelegate>();
    scope.BindInstance(Ref(_claimAnimation.Get()));
    scope.BindInstance(Ref(_list.Get()));
    scope.BindInstance(Ref(_tutorialView.Get()));
    // Supplies the tutorial's last step, whose view exists only in this scene; the earlier steps
    // come from the main scope's helper.
    scope.Bind<LeaderboardSceneTutorialHelper>();
  }

  // These paths must match the node names in the scene.
  Child<LeaderboardSceneView> _view{this, "View"};
  Child<LeaderboardAdapter> _list{this, "View/List"};
  Child<LeaderboardRewardClaimAnimation> _claimAnimation{this, "View/ClaimAnimation"};
  Child<LeaderboardSceneTutorialView> _tutorialView{this, "View/Tutorial"};
};

const ViewRegistration<LeaderboardSceneInstaller> Registration;

}  // namespace
}  // namespace Kelvo::Lumora::Leaderboard
