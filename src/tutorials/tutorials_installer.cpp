#include "tutorials/tutorials_installer.h"

#include "engine/runtime/scope.h"
#include "tutorials/framework/tutorial_step_executor.h"
#include "tutorials/game/new_blocker_tutorial_game_controller.h"
#include "tutorials/game/tile_tutorial_controller.h"
#include "tutorials/i_cell_tap_listener.h"
#include "tutorials/new_blocker_tutorial_root_controller.h"
#include "tutorials/tutorial_controller.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

class CellTapListener final : public Object, public ICellTapListener {
 public:
  void OnCellUp(int cellId) override { _tileTutorial->OnCellUp(cellId); }

 private:
  Inject<TileTutorialController> _tileTutorial{this};
};

}  // namespace

void InstallTutorials(Scope& root) {
  root.Bind<TutorialStepExecutor>();
  root.Bind<TutorialController, ITutorialController>();
  root.Bind<NewBlockerTutorialRootController>();
}

void InstallGameTutorials(Scope& game, Node& /*parent*/) {
  game.Bind<NewBlockerTutorialGameController, INewBlockerTutorialGameController>().Export();
  game.Bind<TileTutorialController>();
  game.Bind<CellTapListener, ICellTapListener>();
}

}  // namespace Kelvo::Lumora::Tutorials
