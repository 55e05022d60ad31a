#pragma once

#include "app/startup/i_scene_controller.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Game {
class IReturnTownListener;
}
namespace Kelvo::Lumora::Town {
class ITownController;
}

namespace Kelvo::Lumora::App {

// Links the level scene to the town through the town's interfaces.
class SceneController final : public Object, public ISceneController {
 public:
  void GameSceneLoaded() override;

 private:
  Lazy<Game::IReturnTownListener> _returnListener{this};
  Lazy<Town::ITownController> _town{this};
};

}  // namespace Kelvo::Lumora::App
