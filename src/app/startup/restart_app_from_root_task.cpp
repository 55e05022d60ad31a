/*
 * Takes the running game down in two stages. The first marks the switch, clears the queue, pauses
 * live events and the shop and waits for the loading view. The second disables the panels, loads
 * Intro, releases the scenes and deletes the saved data. The switch state that the first stage
 * sets is also what turns away a second call.
 */
#include "app/startup/restart_app_from_root_task.h"

#include "app/shop/i_purchase_item_fetcher.h"
#include "app/startup/project_controller.h"
#include "engine/motion/tweener.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/loading/level_loading_controller.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/scene_loader.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::App {
namespace {

// The half of the restart that outlives the root scope.
class ReleaseScenesTask final : public Object {
 public:
  Task<> Execute() {
    _panels->DisablePanels();
    co_await _sceneLoader->LoadSceneAdditive("Intro");
    _panels->ResetInitialization();
    KillTweens();
    co_await _scenes->ReleaseAllScenesReverse({"Intro"});
    co_await _scenes->ForceReleaseAsync("Root");
    // Only now is nobody left who could write the old player's values back.
    _persistence->DeleteDataWithDeletionList();
    // Answers AwaitSceneInitializations in Restart, and comes last so that the wait ends only
    // after the old data is deleted.
    _project->CompleteAwaitingSceneInitializations();
  }

 private:
  void KillTweens() {
    int count = 0;
    // Returning true selects the timeline, so the filter also serves as the counter for the log.
    const auto all = [&count](const Timeline&) {
      ++count;
      return true;
    };
    _tweener->Kill(all, /*complete=*/false);
    KelvoLogger::Info("[RestartAppFromRootTask] killed {0} tweens", count);
  }

  Inject<ProjectController> _project{this};
  Inject<Ui::PanelManager> _panels{this};
  Inject<Ui::SceneLoader> _sceneLoader{this};
  Inject<Ui::SceneManager> _scenes{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Tweener> _tweener{this};
};

}  // namespace

void RestartAppFromRootTask::Execute() {
  if (_project->IsSwitchSceneInProgress()) {
    KelvoLogger::Info("[RestartAppFromRootTask] Switching is already in progress, return");
    return;
  }
  KelvoLogger::Info("[RestartAppFromRootTask] Switching is Started");
  Restart().RunSilent();
}

Task<> RestartAppFromRootTask::Restart() {
  _project->AwaitSceneInitializations();
  // Set before the first suspension, so an Execute that arrives while the loading view opens
  // already finds the switch in progress.
  _project->SetSwitchSceneProgressState(true);
  _queue->CancelActiveItemAndClearAllContext();
  _liveEvents->Pause();
  _shopCatalogue->Pause();

  _loading->OverrideSortingOrder(MainScene::LevelLoadingController::RestartOrder);
  co_await _loading->Show();
  // Made in the process scope and not awaited, because the work releases Root and this object goes
  // with it.
  GetRuntime().ProcessScope().Make<ReleaseScenesTask>()->Execute().RunSilent();
}

}  // namespace Kelvo::Lumora::App
