/*
 * Moves the player between the town and the other scenes while keeping the popup queue, header,
 * icons and town input in step. Opening locks the town and hides its furniture behind the loading
 * view, and a failed open undoes those steps. Switching brings the town scene up first and unlocks
 * it.
 */
#include "meta/cards/controller/open_scene_task.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "meta/town/i_town_controller.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::Cards {
namespace {

constexpr float SlideSeconds = 0.35f;

}  // namespace

std::string_view QueueContextOfScene(std::string_view sceneName) {
  // The constant is returned, not the argument, so the result does not depend on the life of the
  // caller's string.
  for (const std::string_view panel :
       {App::QueueContexts::Leaderboard, App::QueueContexts::CardCollection, App::QueueContexts::Journey}) {
    if (sceneName == panel) return panel;
  }
  return App::QueueContexts::Town;
}

Task<bool> OpenSceneTask::ExecuteOpenScene(std::string sceneName) {
  _town->SetInteraction(false);
  _queue->SwitchContext(QueueContextOfScene(sceneName));
  co_await WhenAll(_header->Hide(SlideSeconds, 0), _icons->HideAllIconsTask(SlideSeconds));
  _loading->Show();
  // A handler cannot co_await, so the failure leaves the try as a flag and the header is brought
  // back further down.
  bool isOpen = true;
  try {
    co_await _scenes->Open(sceneName);
  } catch (const Cancelled&) {
    // Caught ahead of the general handler, so a cancellation reaches the caller and is not logged
    // as a failed open.
    throw;
  } catch (const std::exception& error) {
    KelvoLogger::Error("[OpenSceneTask] {0} did not open: {1}", sceneName, error.what());
    isOpen = false;
  }
  _loading->Hide();
  if (!isOpen) {
    // The town is given back as it was, rather than left locked behind a scene that is not there.
    _queue->SwitchContext(App::QueueContexts::Town);
    co_await WhenAll(_header->Show(SlideSeconds, 0), _icons->ShowAllIconsTask(SlideSeconds));
    _town->SetInteraction(true);
    co_return false;
  }
  _town->HideBuildView();
  _town->ShowBottomContainer().RunSilent();
  co_return true;
}

Task<bool> SwitchBetweenSceneTask::ExecuteSwitchScenes(std::string currentScene, std::string nextScene) {
  co_await _scenes->Open(App::QueueContexts::Town);
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().ShowAll(true).Build());
  co_await WhenAll(_header->Show(SlideSeconds, 0), _icons->ShowAllIconsTask(SlideSeconds));
  _town->SetInteraction(true);
  _queue->SwitchContext(QueueContextOfScene(nextScene));
  // Let go after the town has opened, and not awaited.
  _scenes->ReleaseSceneAsync(currentScene);
  co_return true;
}

}  // namespace Kelvo::Lumora::Cards
