/*
 * Prepares the opening with a copy of its data, then moves the data itself into the player.
 */
#include "app/shop/chests/chest_animation_controller.h"

namespace Kelvo::Lumora::Shop {

Task<> ChestAnimationController::Play(ChestAnimationData data, int sortingGroup, bool setToModelValues) {
  co_await Init(data);
  co_await _chestAnimationPlayer->Play(std::move(data), sortingGroup, setToModelValues);
}

}  // namespace Kelvo::Lumora::Shop
