/*
 * Declares the task that readies the next level, and the flag that tells whether a first attempt
 * has ended.
 */
#pragma once

#include "app/startup/i_prepare_level_task.h"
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

class PrepareLevelTask final : public Object, public IPrepareLevelTask {
 public:
  Task<bool> Execute() override;
  bool IsCached() const override { return _isCached; }

 private:
  Inject<Ui::SceneManager> _scenes{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::LevelCacheController> _levelCache{this};
  // Lazy because the level scene that provides it is loaded by this very task, and may still be
  // absent after a failed check.
  Lazy<Game::IGameControllerListener> _game{this};
  bool _isCached = false;
};

}  // namespace Kelvo::Lumora::App
