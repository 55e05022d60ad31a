#include "board/core/view_tray_controller.h"

#include "board/model/level_model.h"

namespace Kelvo::Lumora::Game {
namespace {

bool AreReadyToBlast(const TileModel& left, const TileModel& right) {
  return left.Animation.BlastId != NoBlastId && left.Animation.BlastId == right.Animation.BlastId &&
         left.Animation.State == TileState::Idle && right.Animation.State == TileState::Idle;
}

TraySlide GetBlastShift(const CollectableAreaModel& model) {
  constexpr int SlotCount = CollectableAreaModel::AreaMaxSize;
  int slot = 0;
  while (slot < SlotCount && model.TileAt(slot)) ++slot;
  const int gapStart = slot;
  while (slot < SlotCount && !model.TileAt(slot)) ++slot;
  const int firstSlot = slot;
  while (slot < SlotCount && (!model.TileAt(slot) || model.TileAt(slot)->Animation.State != TileState::Blast)) ++slot;
  return {.FirstSlot = firstSlot, .LastSlot = slot - 1, .Shift = gapStart - firstSlot};
}

}  // namespace

TrayLanding ViewTrayController::Move(TileModel& tile, int blastId) {
  tile.Animation.State = TileState::Move;
  return CollectableAreaController::Insert(*_viewModel, tile, blastId);
}

std::optional<int> ViewTrayController::StartBlast() {
  const std::optional<int> firstSlot = CollectableAreaController::FindTriple(*_viewModel, AreReadyToBlast);
  if (!firstSlot) return std::nullopt;
  for (int i = 0; i < TripleSize; ++i) _viewModel->TileAt(*firstSlot + i)->Animation.State = TileState::Blast;
  _level->DecreaseRemainingTileViewCount(TripleSize);
  return firstSlot;
}

TraySlide ViewTrayController::FinishBlast(int firstMemberId) {
  const BaseCellMemberModel* member = _level->FindMember(firstMemberId);
  const CellModel* first = member ? _viewModel->GetCellFromMember(*member) : nullptr;
  if (!first) return {};

  for (int i = 0; i < TripleSize; ++i) _level->RemoveMemberModel(*_viewModel->TileAt(first->Id + i));
  CollectableAreaController::ClearTriple(*_viewModel, first->Id);
  const TraySlide slide = GetBlastShift(*_viewModel);
  CollectableAreaController::ShiftLeft(*_viewModel, slide.FirstSlot, slide.LastSlot, slide.Shift);
  return slide;
}

std::optional<TraySlide> ViewTrayController::CloseNextGap() {
  const bool isBlasting = std::ranges::any_of(_viewModel->CellModels, [](const CellModel& cell) {
    return cell.Tile() && cell.Tile()->Animation.State == TileState::Blast;
  });
  const TraySlide slide = GetBlastShift(*_viewModel);
  if (isBlasting || slide.FirstSlot > slide.LastSlot) return std::nullopt;
  CollectableAreaController::ShiftLeft(*_viewModel, slide.FirstSlot, slide.LastSlot, slide.Shift);
  return slide;
}

int ViewTrayController::UndoMove(TileModel& tile) {
  tile.Animation.State = TileState::Move;
  return Remove(tile, LogicAction::Undo);
}

int ViewTrayController::Remove(const TileModel& tile, LogicAction action) {
  return CollectableAreaController::Remove(*_viewModel, tile, action);
}

}  // namespace Kelvo::Lumora::Game
