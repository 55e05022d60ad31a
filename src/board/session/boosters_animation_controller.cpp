#include "board/session/boosters_animation_controller.h"

#include "app/player/player_model.h"

namespace Kelvo::Lumora::Game {

int BoostersAnimationController::ShownCount(BoosterType type) const {
  const auto found = _shownCounts.find(type);
  return found == _shownCounts.end() ? 0 : found->second;
}

void BoostersAnimationController::UpdateBooster(BoosterType type) { Show(type, _player->PlayerBooster().Amount(type)); }

void BoostersAnimationController::SetToModelValues() {
  for (const BoosterType type : Player::AllBoosterTypes) UpdateBooster(type);
}

void BoostersAnimationController::Show(BoosterType type, int count) {
  if (type != BoosterType::None && std::exchange(_shownCounts[type], count) != count) OnCountChanged.Raise(type, count);
}

}  // namespace Kelvo::Lumora::Game
