#pragma once

#include <string>

#include "engine/runtime/inject.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {
class AssetStore;
}
namespace Kelvo::Lumora::Player {
struct PlayerGroupModel;
}

namespace Kelvo::Lumora::Game {

struct NextLevelModel;

// Fetches a level into the board's `NextLevelModel`, which a failed load leaves as it was.
class LoadLevelDataTask final : public Object {
 public:
  // Does nothing if the player's level group has no level of that number.
  Task<> Execute(int playerNextLevel);
  Task<> Execute(std::string levelIdName);

 private:
  Task<> Load(std::string levelIdName);

  Inject<AssetStore> _assets{this};
  Inject<NextLevelModel> _nextLevel{this};
  Inject<Player::PlayerGroupModel> _group{this};
};

}  // namespace Kelvo::Lumora::Game
