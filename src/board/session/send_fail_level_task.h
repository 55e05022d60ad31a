#pragma once

#include "engine/core.h"
#include "foundation/tasks/base_task.h"

namespace Kelvo::Lumora {
namespace Network {
class SendReplayWebCommand;
}
namespace Player {
class PlayerModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

class GameRecorder;
struct LevelFailTrackingModel;

// Sends the moves of a lost attempt, if the server tracks the level. Yields whether the server took them.
class SendFailLevelTask final : public BaseTask<bool> {
 public:
  // Takes the moves at once, so the recorder may be stopped right after.
  Task<bool> Execute() override;

 private:
  Inject<LevelFailTrackingModel> _tracking{this};
  Inject<Network::SendReplayWebCommand> _command{this};
  Inject<GameRecorder> _recorder{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Game
