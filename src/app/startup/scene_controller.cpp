/*
 * Passes the level's return event on to the town, from the time GameSceneLoaded is called.
 */
#include "app/startup/scene_controller.h"

#include "board/session/i_return_town_listener.h"
#include "meta/town/i_town_controller.h"

namespace Kelvo::Lumora::App {

void SceneController::GameSceneLoaded() {
  _returnListener->OnReturnToTownScene.Subscribe(this, [this] { _town->OnReturnToTownScene(); });
}

}  // namespace Kelvo::Lumora::App
