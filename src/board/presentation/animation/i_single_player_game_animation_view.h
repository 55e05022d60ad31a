#pragma once

#include "board/core/board_presentation.h"

namespace Kelvo::Lumora::Game {

// The animations of the boosters. They move views only. If the board is rebuilt under one, its task still ends.
class ISinglePlayerGameAnimationView {
 public:
  virtual ~ISinglePlayerGameAnimationView() = default;

  virtual Task<> PlayExtraSlotAnim() = 0;
  virtual Task<> PlayMagicWandAnim() = 0;
  // Takes the three tiles off their cells before it returns.
  virtual Task<> PlayMagicWandTileAnim(std::vector<SelectedCell> picks) = 0;
  // Empties the board cells among the picks.
  virtual void MagicWandUpdateCells(const std::vector<SelectedCell>& picks) = 0;
  virtual Task<> PlayTileReturnAnim(std::vector<CellModel*> cellsToReturn, std::vector<CellModel*> newCells) = 0;
  // Starts to close the gaps that the returned tiles have left.
  virtual void ShiftLeftToFillEmpty() = 0;
  virtual Task<> Shuffle(ShuffleResult result) = 0;
};

}  // namespace Kelvo::Lumora::Game
