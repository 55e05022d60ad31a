#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaLogicModel;
class CollectableAreaView;
class IGameControllerListener;

// Takes back what the last attempt did to the tray, and builds the level to be played next.
class LoadNextLevelTask final : public Object {
 public:
  Task<> Execute();

 private:
  Inject<CollectableAreaLogicModel> _tray{this};
  Inject<CollectableAreaView> _trayView{this};
  Inject<IGameControllerListener> _game{this};
};

}  // namespace Kelvo::Lumora::Game
