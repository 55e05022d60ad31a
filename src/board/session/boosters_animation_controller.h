#pragma once

#include <map>

#include "board/model/booster_type.h"
#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Game {

// The counts that the booster bar shows. They trail the player's stock while rewards fly in.
class BoostersAnimationController final : public Object {
 public:
  Event<BoosterType, int> OnCountChanged;

  int ShownCount(BoosterType type) const;
  void UpdateBooster(BoosterType type, int delta) { Show(type, ShownCount(type) + delta); }
  // These catch up with the stock.
  void UpdateBooster(BoosterType type);
  void SetToModelValues();

 private:
  void Show(BoosterType type, int count);

  Inject<Player::PlayerModel> _player{this};
  std::map<BoosterType, int> _shownCounts;
};

}  // namespace Kelvo::Lumora::Game
