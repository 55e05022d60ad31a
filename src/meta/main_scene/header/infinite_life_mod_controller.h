#pragma once

#include "engine/core.h"
#include "kit/header/i_infinite_life_controller.h"

namespace Kelvo::Lumora {
namespace Player {
class PlayerModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

class IGameHeaderView;

// Chooses the face of the header's life counter.
class InfiniteLifeModController final : public Object, public IInfiniteLifeController {
 public:
  void UpdateHeader() override;
  bool IsInfiniteLifeActive() const override;

 private:
  Inject<Player::PlayerModel> _player{this};
  Inject<IGameHeaderView> _header{this};
};

}  // namespace Kelvo::Lumora::MainScene
