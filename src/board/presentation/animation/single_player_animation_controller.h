#pragma once

#include "board/presentation/animation/core_game_animation_controller.h"

namespace Kelvo::Lumora::Game {

class ISinglePlayerGameAnimationView;

// Adds the boosters, and makes the changes to the models that belong to moments of their animations.
class SinglePlayerAnimationController final : public CoreGameAnimationController,
                                              public ISinglePlayerGameAnimationController {
 public:
  Task<> PlayTileReturnAnim(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells) override;
  Task<> ExtraSlotAnim() override;
  Task<> MagicWandAnim() override;
  Task<> MagicWandTileAnim(std::vector<SelectedCell> picks) override;
  Task<> Shuffle(ShuffleResult result) override;

 private:
  Task<> ReturnTiles(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells);
  Task<> LiftWandTiles(std::vector<SelectedCell> picks);

  Inject<ISinglePlayerGameAnimationView> _boosterView{this};
};

}  // namespace Kelvo::Lumora::Game
