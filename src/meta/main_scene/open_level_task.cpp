#include "meta/main_scene/open_level_task.h"

#include "board/presentation/i_game_icons_view.h"
#include "board/session/i_game_controller_listener.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/main_scene/close_level_task.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "meta/town/i_town_canvas_view.h"
#include "meta/town/model/town_model.h"
#include "meta/town/model/town_view_container.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/scene_manager.h"

namespace Kelvo::Lumora::MainScene {

Task<> OpenLevelTask::Execute() {
  const Task<> opening = OpenLevel();
  co_await WhenAny(opening);
  if (!opening.HasSucceeded()) co_await ReturnToTown();
  // A failure goes on to the queue, which logs it and cancels the task.
  co_await opening;
  Complete();
}

Task<> OpenLevelTask::OpenLevel() {
  _queueController->SwitchContext(App::QueueContexts::Game);
  // The board's entrance blurs the town behind it, which the town itself never draws: its picture is made ready while
  // the town's chrome slides away, so that the level's first frame does not upload it. So are the pictures of the
  // level's header, whose exit button, off in the town, is the first to draw a page of the kit's art (97 ms of the
  // level's first frame in a window, decoded and uploaded there).
  co_await WhenAll({_gameIconsView->UpdateIcons(), _townCanvasView->HideBottomContainerForGame(),
                    _gameHeaderController->Hide(ChromeSlideDuration, 0),
                    _iconsPanelController->HideAllIconsTask(ChromeSlideDuration),
                    _townViewContainer->TownView()->HideItems(),
                    _pictures->Ready({_town->backgroundSpriteBlur.texture}),
                    _gameHeaderController->PicturesReady(GameHeaderBuilder().Exit().Settings().Build())});
  co_await _sceneManager->Open("Game");
  _mainAudioController->StopMusic();
  _mainAudioController->PlayLevelTheme();
  co_await _gameControllerListener->ShowLevel();
}

Task<> OpenLevelTask::ReturnToTown() {
  co_await _sceneManager->Open("Town");
  _gameHeaderController->SetHeaderSettings(GameHeaderBuilder().ShowAll(/*withMenu=*/true).Build());
  _queueController->SwitchContext(App::QueueContexts::Town);
  _mainAudioController->PlayMainThemeMusic();
  co_await _closeLevelTask->Execute();
}

}  // namespace Kelvo::Lumora::MainScene
