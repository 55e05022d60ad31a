/*
 * Sets up the journey scene's scope: the road's view and the tooltips are bound as existing
 * instances, and the controller is built around them.
 */
#include "developer_build.h"
#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "meta/journey/controller/journey_scene_controller.h"
#include "meta/journey/view/journey_scene_view.h"
#include "meta/journey/view/journey_tooltip_scene_view.h"
#if PEBBLEMOOR_DEVELOPER
#include "devtools/developer_panels_installer.h"
#endif

namespace Kelvo::Lumora::Journey {
namespace {

// The scene "Journey": the season's road and the controller that gives its rewards.
class JourneySceneInstaller final : public SceneInstaller {
  void InstallBindings(Scope& scope) override {
    scope.BindInstance(Ref(_view.Get()));
    scope.BindInstance(Ref(_tooltips.Get()));
    // The view gets its delegates from the controller's Initialize, so the controller has to be
    // created without waiting for someone to ask for it.
    scope.Bind<JourneySceneController>().Eager();
#if PEBBLEMOOR_DEVELOPER
    Devtools::InstallJourneyCheatPanel(scope, _view->GetNode());
#endif
  }

  Child<JourneySceneView> _view{this, "Journey"};
  Child<JourneyTooltipSceneView> _tooltips{this, "Journey/Tooltips"};
};

const ViewRegistration<JourneySceneInstaller> Registration;

}  // namespace
}  // namespace Kelvo::Lumora::Journey
