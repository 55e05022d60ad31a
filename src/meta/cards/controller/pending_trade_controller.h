#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Cards {

class CardCollectionModel;
class CardTradeTasks;

// Asks the server again for a trade whose answer a kill or the network took away, once the shelf has come. The
// server answers a repeat alike, and the box's goods are paid without a show.
class PendingTradeController final : public Object, public IInitializable {
 public:
  void Initialize() override;

 private:
  Task<> Resume();

  Inject<CardCollectionModel> _collection{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<CardTradeTasks> _tradeTasks{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  bool _isResuming = false;
};

}  // namespace Kelvo::Lumora::Cards
