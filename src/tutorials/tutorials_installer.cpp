/*
 * Registers the tutorial objects with the root, game and town scopes. The game and town installers
 * also make their pointer at once, as a new child of the given parent, and bind that finished
 * component as an instance. The parent must therefore be usable when they are called. The scene
 * helpers receive the same parent.
 */
#include "tutorials/tutorials_installer.h"

#include "engine/runtime/scope.h"
#include "tutorials/framework/tutorial_step_executor.h"
#include "tutorials/game/game_scene_tutorial_helper.h"
#include "tutorials/game/new_blocker_tutorial_game_controller.h"
#include "tutorials/i_cell_tap_listener.h"
#include "tutorials/level_tutorial_config.h"
#include "tutorials/new_blocker_tutorial_root_controller.h"
#include "tutorials/town/item_upgrade_tutorial_controller.h"
#include "tutorials/town/town_scene_tutorial_helper.h"
#include "tutorials/tutorial_controller.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

// Over a tutorial's overlay, and under the side menu.
constexpr int TownPointerLayer = 600;

// Passes one released tap on to two listeners, the hand first and then the tile tutorial. Only the
// second needs to know which cell it was.
class CellTapListener final : public Object, public ICellTapListener {
 public:
  void OnCellUp(int cellId) override {
    _hand->OnCellUp();
    _tileTutorial->OnCellUp(cellId);
  }

 private:
  Inject<FirstLevelPointerController> _hand{this};
  Inject<TileTutorialController> _tileTutorial{this};
};

// Names the new node after the pointer's type, and sets its layer before the component is added,
// so the component starts on the right layer.
template <class Pointer>
Ref<Pointer> AddPointer(Node& parent, int layer) {
  Node& node = parent.AddChild(std::string(TypeName<Pointer>()));
  node.SetLayer(layer);
  return node.Add<Pointer>();
}

}  // namespace

void InstallTutorials(Scope& root) {
  root.Bind<TutorialStepExecutor>();
  root.Bind<TutorialController, ITutorialController>();
  root.Bind<NewBlockerTutorialRootController>();
}

void InstallGameTutorials(Scope& game, Node& parent) {
  game.Bind<NewBlockerTutorialGameController, INewBlockerTutorialGameController>().Export();
  game.Bind<LevelTutorialConfig>();
  game.Bind<GameSceneTutorialHelper>(Ref(&parent));
  game.Bind<TileTutorialController>();
  game.Bind<OrderTutorialController>();
  game.Bind<BoosterTutorialController>();
  // The hand's layer, 1012, is the upper bound of the dim's draw order, which keeps the hand
  // visible over it.
  game.BindInstance(AddPointer<GameTutorialPointer>(parent, OverlayOverSortingOrder));
  game.Bind<FirstLevelPointerController>();
  game.Bind<CellTapListener, ICellTapListener>();
}

void InstallTownTutorials(Scope& town, Node& parent) {
  town.Bind<TownSceneTutorialHelper>(Ref(&parent));
  town.BindInstance(AddPointer<TownTutorialPointer>(parent, TownPointerLayer));
  town.Bind<ItemUpgradeTutorialController, IItemUpgradeTutorialController>().Export();
}

}  // namespace Kelvo::Lumora::Tutorials
