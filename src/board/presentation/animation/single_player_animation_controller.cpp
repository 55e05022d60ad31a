/*
 * Runs the booster animations and makes the tray and cell changes that belong to moments of them.
 * The public methods pass their task to `Track`, and the two longer ones are written as private
 * coroutines. Each coroutine notes the level's generation before it first waits and gives up after
 * a wait if the number differs, because its cell pointers belong to the level it began with.
 */
#include "board/presentation/animation/single_player_animation_controller.h"

#include "board/presentation/animation/core_game_animation_view.h"
#include "board/presentation/animation/i_single_player_game_animation_view.h"

namespace Kelvo::Lumora::Game {

Task<> SinglePlayerAnimationController::PlayTileReturnAnim(std::vector<CellModel*> cellsToReturn,
                                                           std::vector<CellModel*> newCells) {
  return Track(ReturnTiles(std::move(cellsToReturn), std::move(newCells)));
}

Task<> SinglePlayerAnimationController::ExtraSlotAnim() { return Track(_boosterView->PlayExtraSlotAnim()); }

Task<> SinglePlayerAnimationController::MagicWandAnim() { return Track(_boosterView->PlayMagicWandAnim()); }

Task<> SinglePlayerAnimationController::MagicWandTileAnim(std::vector<SelectedCell> picks) {
  return Track(LiftWandTiles(std::move(picks)));
}

Task<> SinglePlayerAnimationController::Shuffle(ShuffleResult result) {
  return Track(_boosterView->Shuffle(std::move(result)));
}

Task<> SinglePlayerAnimationController::ReturnTiles(std::vector<CellModel*> cellsToReturn,
                                                    std::vector<CellModel*> newCells) {
  constexpr float TakeOffTime = 0.1f;

  const int generation = _level->Generation();
  // Held rather than awaited here, so that the tiles leave the view tray 0.1 s in and not when the
  // flights end. `cellsToReturn` is not moved from, because the loop below still reads it.
  const Task<> flights = _boosterView->PlayTileReturnAnim(cellsToReturn, std::move(newCells));
  co_await Delay(TakeOffTime);
  if (generation != _level->Generation()) co_return;
  for (const CellModel* cell : cellsToReturn) _viewTray->Remove(*cell->Tile(), LogicAction::TileReturn);

  co_await flights;
  if (generation != _level->Generation()) co_return;
  _boosterView->ShiftLeftToFillEmpty();
  CheckBlast();
}

Task<> SinglePlayerAnimationController::LiftWandTiles(std::vector<SelectedCell> picks) {
  const int generation = _level->Generation();
  const Task<> lifting = _boosterView->PlayMagicWandTileAnim(picks);
  _boosterView->MagicWandUpdateCells(picks);
  for (const int cellId : _level->ClearTileRelations(picks)) _grid->GetCellView(cellId).EnableView(true);

  std::vector<const CellModel*> slots;
  for (const SelectedCell& pick : picks) {
    // Picks on the grid have no slot to close. The lookup comes before the removal below because
    // it finds the slot by the tile it holds.
    if (!pick.IsOnGrid()) slots.push_back(_viewModel->GetCellFromMember(*pick.cell->Tile()));
  }
  // From the right, so that closing one slot does not move the next.
  std::ranges::sort(slots, std::greater(), &CellModel::id);
  for (const CellModel* slot : slots) _view->CloseSlot(slot->id);

  co_await lifting;
  if (generation != _level->Generation()) co_return;
  for (const CellModel* slot : slots) _viewTray->Remove(*slot->Tile(), LogicAction::MagicWand);
}

}  // namespace Kelvo::Lumora::Game
