#include "app/startup/reload_player_task.h"

#include "app/player/groups/player_group_controller.h"
#include "app/startup/startup_tasks.h"
#include "board/session/i_game_controller_listener.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "kit/loading/level_loading_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/town/i_town_controller.h"
#include "tutorials/i_tutorial_controller.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::App {

Task<> ReloadPlayerTask::Execute() {
  KelvoLogger::Info("[PlayerSyncController]ShowLoadingScreen");
  co_await _loading->Show();
  const Task<bool> gameConfig = _fetchGameConfig->Execute();
  co_await WhenAll(gameConfig, _playerGroup->Init());
  co_await LetWinPlayOut();

  // Emptied first, since the next item would start as soon as the active one is cancelled.
  _queue->CurrentContext()->ClearQueue();
  _queue->CancelActiveItem();

  co_await ReloadLevel();
  co_await ReloadTown();
  KelvoLogger::Info("[PlayerSyncController]HideLoadingScreen");
  co_await _loading->Hide();
}

// The save of a win is a likely cause of the login that replaces the player, and the win's screen waits for a tap.
Task<> ReloadPlayerTask::LetWinPlayOut() {
  while (_game && _game->IsCelebratingWin()) {
    co_await _loading->Hide();
    co_await WaitUntil([this] { return !_game->IsCelebratingWin(); });
    co_await _loading->Show();
  }
}

Task<> ReloadPlayerTask::ReloadLevel() {
  // The level scene is not there if the last player's next level could not be had.
  if (!_game) co_return;
  if (_queue->CurrentContextType() == QueueContexts::Game) {
    KelvoLogger::Info("[PlayerSyncController]closing game scene");
    co_await _game->OnExitConfirmed();
  }
  co_await _game->LoadAndGenerateNextLevel();
}

Task<> ReloadPlayerTask::ReloadTown() {
  co_await _loadTownData->Execute();
  _tutorials->CancelTutorial();
  _tutorialModel->SetTutorialsAsCompleted();
  _header->UpdateAll();
  co_await _town->TownUpgradeWithoutAnimationAndLoading();
  if (_queue->CurrentContextType() == QueueContexts::TownBuild) {
    co_await _town->LeaveBuildView();
  } else {
    _town->HideBuildView();
    _town->ShowBottomContainer().RunSilent();
  }
  _infiniteLife->UpdateHeader();
}

}  // namespace Kelvo::Lumora::App
