#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Game {
class IGameControllerListener;
}
namespace Kelvo::Lumora::Player {
class LevelCacheController;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Ui {
class SceneManager;
}

namespace Kelvo::Lumora::App {

// Gets the player's next level ready in the hidden scene "Game", which it loads the first time.
class PrepareLevelTask final : public Object {
 public:
  // False if the level cannot be had.
  Task<bool> Execute();
  // Whether the first preparation is over, be it that it found no level. The Play button waits for this.
  bool IsCached() const { return _isCached; }

 private:
  Inject<Ui::SceneManager> _scenes{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::LevelCacheController> _levelCache{this};
  Lazy<Game::IGameControllerListener> _game{this};
  bool _isCached = false;
};

}  // namespace Kelvo::Lumora::App
