/*
 * Writes booster counts into the view model of the bar, either by a difference or from the
 * player's stock, with the count animation switched off first.
 */
#include "board/session/boosters_animation_controller.h"

#include "app/player/player_model.h"
#include "meta/main_scene/boosters_view_model.h"

namespace Kelvo::Lumora::Game {

void BoostersAnimationController::UpdateBooster(BoosterType type, int delta) {
  // A type that the view model does not know is skipped.
  if (auto* booster = _viewModel->Of(type)) {
    booster->SetAnimate(false);
    // Builds on the shown count, not on the stock, so the two may differ until a later catch-up.
    booster->SetCount(booster->Count() + delta);
  }
}

void BoostersAnimationController::UpdateBooster(BoosterType type) {
  if (auto* booster = _viewModel->Of(type)) {
    booster->SetAnimate(false);
    booster->SetCount(_player->PlayerBooster().Amount(type));
  }
}

void BoostersAnimationController::SetToModelValues() {
  for (const BoosterType type : MainScene::BoostersViewModel::Types) _viewModel->Of(type)->SetAnimate(false);
  for (const BoosterType type : MainScene::BoostersViewModel::Types) {
    _viewModel->Of(type)->SetCount(_player->PlayerBooster().Amount(type));
  }
}

}  // namespace Kelvo::Lumora::Game
