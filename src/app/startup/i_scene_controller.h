#pragma once

namespace Kelvo::Lumora::App {

// Links the level scene to the town, so that neither has to know the other.
class ISceneController {
 public:
  virtual ~ISceneController() = default;

  // From now on the town hears of every return from this level scene.
  virtual void GameSceneLoaded() = 0;
};

}  // namespace Kelvo::Lumora::App
