#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Game {
class IReturnTownListener;
}
namespace Kelvo::Lumora::Town {
class ITownController;
}

namespace Kelvo::Lumora::App {

// Links the level scene to the town, so that neither has to know the other.
class SceneController final : public Object {
 public:
  // From now on the town hears of every return from this level scene.
  void GameSceneLoaded();

 private:
  Lazy<Game::IReturnTownListener> _returnListener{this};
  Lazy<Town::ITownController> _town{this};
};

}  // namespace Kelvo::Lumora::App
