#pragma once

#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "engine/runtime/scope.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"

namespace Kelvo::Testing {

// What the town's screens read of the player: their progress, clock and lives, the game's config and the season's
// road.
inline void BindPlayerModels(Scope& scope) {
  scope.Bind<Lumora::Player::PlayerModel>();
  scope.Bind<Lumora::App::GameConfig>();
  scope.Bind<Lumora::Player::TimeModel>();
  scope.Bind<Lumora::Player::MaxLifeProvider>();
  scope.Bind<Lumora::Journey::JourneyMainModel, Lumora::Player::ISeasonPass>();
}

}  // namespace Kelvo::Testing
