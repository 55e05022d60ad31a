/*
 * Wires up the scene "Town": its views are found by child name and bound to the interfaces that
 * other code asks for, and the controllers are bound with the nodes they place things under. The
 * canvas, the town controller and the view container are also exported, as code outside the scene
 * uses them.
 */
#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "meta/town/controller/town_complete_controller.h"
#include "meta/town/controller/town_controller.h"
#include "meta/town/model/town_view_container.h"
#include "meta/town/view/town_canvas_view.h"
#include "meta/town/view/town_item_canvas_view.h"
#include "meta/town/view/town_title_view.h"
#include "tutorials/tutorials_installer.h"

namespace Kelvo::Lumora::Town {
namespace {

// The root of the scene "Town".
class TownSceneInstaller final : public SceneInstaller {
 public:
  void InstallBindings(Scope& scope) override {
    scope.BindInstance(Ref<Camera>(_camera.Get()));
    scope.BindInstance<ITownItemCanvasView>(Ref<TownItemCanvasView>(_itemCanvas.Get()));
    scope.BindInstance<ITownCanvasView>(Ref<TownCanvasView>(_canvas.Get())).Export();
    scope.BindInstance<ITownTitleView>(Ref<TownTitleView>(_title.Get()));
    scope.Bind<TownCompleteController>(Ref<Node>(_overlays.Get()));
    // One binding for all four types, so the button listeners and ITownController reach the same
    // controller and its state.
    scope
        .Bind<TownController, ITownController, ITownCanvasButtonListener, ITownItemButtonListener>(
            Ref<Node>(_townRoot.Get()))
        .Export();
    scope.Bind<TownViewContainer>().Export();
    // The tutorials share the "Overlays" node with the town-complete controller.
    Tutorials::InstallTownTutorials(scope, *_overlays);
  }

 private:
  // The camera and the parent of the towns use the same child name, so a rename in the scene must
  // reach both fields.
  Child<Camera> _camera{this, "TownRoot"};
  Child<Node> _townRoot{this, "TownRoot"};
  Child<Node> _overlays{this, "Overlays"};
  Child<TownItemCanvasView> _itemCanvas{this, "TownItemCanvas"};
  Child<TownCanvasView> _canvas{this, "TownCanvas"};
  Child<TownTitleView> _title{this, "TownTitle"};
};

const ViewRegistration<TownSceneInstaller> Registration;

}  // namespace
}  // namespace Kelvo::Lumora::Town
