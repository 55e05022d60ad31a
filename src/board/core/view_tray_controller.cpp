/*
 * Keeps the tray as the player sees it, which may trail the logic tray while tiles fly and blasts
 * play. A tile is in `Move` until it lands, then `Idle`, and turns to `Blast` when its whole
 * triple is at rest. `FinishBlast` removes the triple and slides later tiles left. The slot
 * operations are those that the logic tray uses.
 */
#include "board/core/view_tray_controller.h"

#include "board/model/level_model.h"

namespace Kelvo::Lumora::Game {
namespace {

// Without the `NoBlastId` test, two resting tiles that belong to no blast would match.
bool AreReadyToBlast(const TileModel& left, const TileModel& right) {
  return left.animation.blastId != NoBlastId && left.animation.blastId == right.animation.blastId &&
         left.animation.state == TileState::Idle && right.animation.state == TileState::Idle;
}

// Finds the first gap and the run of slots that can slide into it. With slot 0 filled, 1 to 3
// empty and 4 filled, the run starts at 4 and the shift is 1 - 4 = -3.
TraySlide GetBlastShift(const CollectableAreaModel& model) {
  constexpr int SlotCount = CollectableAreaModel::AreaMaxSize;
  int slot = 0;
  while (slot < SlotCount && model.TileAt(slot)) ++slot;
  const int gapStart = slot;
  while (slot < SlotCount && !model.TileAt(slot)) ++slot;
  const int firstSlot = slot;
  while (slot < SlotCount && (!model.TileAt(slot) || model.TileAt(slot)->animation.state != TileState::Blast)) ++slot;
  // The run ends before the next blasting tile or at the last slot. It is empty if no tile follows
  // the gap, or if a blasting one follows directly.
  return {.firstSlot = firstSlot, .lastSlot = slot - 1, .shift = gapStart - firstSlot};
}

}  // namespace

TrayLanding ViewTrayController::Move(TileModel& tile, int blastId) {
  tile.animation.state = TileState::Move;
  return CollectableAreaController::Insert(*_viewModel, tile, blastId);
}

std::optional<int> ViewTrayController::StartBlast() {
  const std::optional<int> firstSlot = CollectableAreaController::FindTriple(*_viewModel, AreReadyToBlast);
  if (!firstSlot) return std::nullopt;
  for (int i = 0; i < TripleSize; ++i) _viewModel->TileAt(*firstSlot + i)->animation.state = TileState::Blast;
  // Counted when the blast starts, not when it has been shown.
  _level->DecreaseRemainingTileViewCount(TripleSize);
  return firstSlot;
}

TraySlide ViewTrayController::FinishBlast(int firstMemberId) {
  const BaseCellMemberModel* member = _level->FindMember(firstMemberId);
  const CellModel* first = member ? _viewModel->GetCellFromMember(*member) : nullptr;
  // The triple may have left the level or the tray by now; the default slide is an empty range.
  if (!first) return {};

  // The members are found through their slots, so this precedes `ClearTriple`.
  for (int i = 0; i < TripleSize; ++i) _level->RemoveMemberModel(*_viewModel->TileAt(first->id + i));
  CollectableAreaController::ClearTriple(*_viewModel, first->id);
  const TraySlide slide = GetBlastShift(*_viewModel);
  CollectableAreaController::ShiftLeft(*_viewModel, slide.firstSlot, slide.lastSlot, slide.shift);
  return slide;
}

std::optional<TraySlide> ViewTrayController::CloseNextGap() {
  const bool isBlasting = std::ranges::any_of(_viewModel->cellModels, [](const CellModel& cell) {
    return cell.Tile() && cell.Tile()->animation.state == TileState::Blast;
  });
  const TraySlide slide = GetBlastShift(*_viewModel);
  // While a tile is blasting, closing gaps is left to `FinishBlast`.
  if (isBlasting || slide.firstSlot > slide.lastSlot) return std::nullopt;
  CollectableAreaController::ShiftLeft(*_viewModel, slide.firstSlot, slide.lastSlot, slide.shift);
  return slide;
}

int ViewTrayController::UndoMove(TileModel& tile) {
  // Keeps the tile from counting as at rest until `Land` is called.
  tile.animation.state = TileState::Move;
  return Remove(tile, LogicAction::Undo);
}

int ViewTrayController::Remove(const TileModel& tile, LogicAction action) {
  return CollectableAreaController::Remove(*_viewModel, tile, action);
}

}  // namespace Kelvo::Lumora::Game
