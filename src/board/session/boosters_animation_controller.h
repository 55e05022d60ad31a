#pragma once

#include "board/model/booster_type.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora {
namespace MainScene {
class BoostersViewModel;
}
namespace Player {
class PlayerModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

// Writes the counts that the booster bar shows. They trail the player's stock while rewards fly in.
class BoostersAnimationController final : public Object {
 public:
  void UpdateBooster(BoosterType type, int delta);
  // These catch up with the stock.
  void UpdateBooster(BoosterType type);
  void SetToModelValues();

 private:
  Inject<MainScene::BoostersViewModel> _viewModel{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Game
