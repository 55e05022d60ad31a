/*
 * Keeps the row of tray slots in order, for a logic copy that decides and a view copy that follows
 * the animations. A tile enters through `Insert`; `CheckBlast` finds a triple in the logic copy,
 * and `Blast` marks its tiles, clears them and closes the gap. Slots hold plain pointers, with the
 * number of occupied cells kept beside them, so an operation that adds or takes out a tile must
 * update both.
 */
#include "board/core/collectable_area_controller.h"

#include "engine/runtime/names.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr int SlotCount = CollectableAreaModel::AreaMaxSize;

// Overwrites what `to` held, so callers must work in an order in which the target is already
// empty. With `from` equal to `to` the tile stays, as it is taken out before it is stored.
void MoveMember(CollectableAreaModel& model, int from, int to) {
  model.cellModels[to].memberModel = std::exchange(model.cellModels[from].memberModel, nullptr);
}

void Log(const CollectableAreaModel& model, LogicAction action) {
  if (model.ModelType() == CollectableAreaModel::ViewModel) return;
  fmt::memory_buffer slots;
  // Lets the loop stop after the last tile: with tiles in slots 0 and 2 it writes three entries,
  // the middle one as [-1|-1]. An empty tray gives one such entry.
  int tilesToWrite = model.OccupiedCellCount();
  for (const CellModel& cell : model.cellModels) {
    const BaseCellMemberModel* tile = cell.memberModel;
    fmt::format_to(fmt::appender(slots), "[{0}|{1}]-", tile ? tile->data : -1, tile ? tile->id : -1);
    if (tile) --tilesToWrite;
    if (tilesToWrite <= 0) break;
  }
  KelvoLogger::Info("[{0}] {1} {2} C:{3}", model.ModelType(), std::string_view(slots.data(), slots.size()),
                    EnumName(action), model.OccupiedCellCount());
}

// Example: slots 0 to 2 hold kinds 5, 5, 8 and the two 5s belong to triple 2. A new 5 with blast
// id 2 gets slot 2, but one without a blast id skips them and gets slot 3, the first free one.
int GetAvailableSlot(const CollectableAreaModel& model, int data, int blastId) {
  // Starts one before the last slot, so that `slot + 1` is still a slot.
  for (int slot = SlotCount - 2; slot >= 0; --slot) {
    const TileModel* tile = model.TileAt(slot);
    if (!tile || tile->data != data || tile->animation.state == TileState::Blast) continue;
    if (tile->animation.blastId == NoBlastId || tile->animation.blastId == blastId) return slot + 1;
  }
  for (int slot = 0; slot < SlotCount; ++slot) {
    if (!model.TileAt(slot)) return slot;
  }
  throw std::runtime_error("No Available Cell!");
}

std::vector<int> MemberIds(const CollectableAreaModel& model) {
  std::vector<int> ids;
  for (const CellModel& cell : model.cellModels) {
    if (cell.memberModel) ids.push_back(cell.memberModel->id);
  }
  return ids;
}

}  // namespace

TrayLanding CollectableAreaController::Insert(CollectableAreaModel& model, TileModel& tile, int blastId) {
  const int slot = GetAvailableSlot(model, tile.data, blastId);
  const bool isOccupied = model.TileAt(slot) != nullptr;
  if (isOccupied) {
    // Runs from the right so that no tile is overwritten before it has moved. The last slot must
    // be free, or its tile would be lost. Inserting a 5 into 5, 5, 7 moves the 7 to slot 3 and
    // gives 5, 5, 5, 7.
    for (int to = SlotCount - 1; to > slot; --to) MoveMember(model, to - 1, to);
  }
  model.cellModels[slot].memberModel = &tile;
  model.IncreaseOccupiedCellCount(1);
  Log(model, isOccupied ? LogicAction::Shift : LogicAction::Move);
  return {slot, isOccupied};
}

int CollectableAreaController::Remove(CollectableAreaModel& model, const TileModel& tile, LogicAction action) {
  CellModel* cell = model.GetCellFromMember(tile);
  if (!cell) throw std::logic_error(fmt::format("The tile {0} is not in the tray", tile.ToString()));
  cell->memberModel = nullptr;
  model.DecreaseOccupiedCellCount(1);
  // The id of a tray cell serves as its slot number. For the last slot the range is empty and
  // nothing moves.
  ShiftLeft(model, cell->id + 1, SlotCount - 1, -1);
  Log(model, action);
  return cell->id;
}

void CollectableAreaController::ShiftLeftToFillEmpty(CollectableAreaModel& model, LogicAction action) {
  int packedCount = 0;
  for (int slot = 0; slot < SlotCount; ++slot) {
    // `packedCount` never passes `slot`, so a tile moves left or stays: A, gap, B becomes A, B.
    if (model.TileAt(slot)) MoveMember(model, slot, packedCount++);
  }
  Log(model, action);
}

void CollectableAreaController::ClearTriple(CollectableAreaModel& model, int firstSlot) {
  // Expects three occupied slots, since the count drops by three without a look at them.
  for (int i = 0; i < TripleSize; ++i) model.cellModels[firstSlot + i].memberModel = nullptr;
  model.DecreaseOccupiedCellCount(TripleSize);
}

void CollectableAreaController::ShiftLeft(CollectableAreaModel& model, int first, int last, int shift) {
  // Runs from the left, so each target is either in the gap or was emptied by an earlier step.
  for (int slot = first; slot <= last; ++slot) MoveMember(model, slot, slot + shift);
}

std::optional<int> CollectableAreaController::FindTriple(const CollectableAreaModel& model,
                                                         bool (*alike)(const TileModel&, const TileModel&)) {
  int runLength = 1;
  for (int slot = 1; slot < SlotCount; ++slot) {
    const TileModel* previous = model.TileAt(slot - 1);
    const TileModel* tile = model.TileAt(slot);
    // An empty slot breaks a run. For kinds 4, 7, 7, 7 the run reaches three at slot 3, and the
    // result is 3 + 1 - 3 = 1.
    runLength = previous && tile && alike(*previous, *tile) ? runLength + 1 : 1;
    if (runLength == TripleSize) return slot + 1 - TripleSize;
  }
  return std::nullopt;
}

std::optional<int> CollectableAreaController::CheckBlast() const {
  return FindTriple(*_logicModel,
                    [](const TileModel& left, const TileModel& right) { return left.data == right.data; });
}

int CollectableAreaController::Blast(int firstSlot) {
  const int blastId = _blastIdCounter++;
  // Must come before `ClearTriple`, after which these slots no longer lead to the tiles.
  for (int i = 0; i < TripleSize; ++i) _logicModel->TileAt(firstSlot + i)->animation.blastId = blastId;
  ClearTriple(*_logicModel, firstSlot);
  // Listeners find the triple gone and the count lowered, but the gap still open.
  OnBlast.Raise();
  ShiftLeft(*_logicModel, firstSlot + TripleSize, SlotCount - 1, -TripleSize);
  Log(*_logicModel, LogicAction::Blast);
  return blastId;
}

bool CollectableAreaController::IsAnyEmptyPlaceLeft() const {
  return _logicModel->OccupiedCellCount() < _logicModel->GameOverLimit();
}

std::vector<std::vector<CellModel*>> CollectableAreaController::ClusterCells() const {
  std::vector<std::vector<CellModel*>> clusters;
  for (CellModel& cell : _logicModel->cellModels) {
    if (!cell.memberModel) continue;
    // A cluster gets its first cell as soon as it is made, so `front` is valid. Kinds 5, 8, 5 give
    // the slots {0, 2} and {1}.
    const auto cluster = std::ranges::find(clusters, cell.memberModel->data,
                                           [](const auto& cells) { return cells.front()->memberModel->data; });
    (cluster == clusters.end() ? clusters.emplace_back() : *cluster).push_back(&cell);
  }
  return clusters;
}

void CollectableAreaController::SyncCollectableAreaModels() {
  const std::vector<int> shown = MemberIds(*_viewModel);
  const std::vector<int> held = MemberIds(*_logicModel);
  // Order may differ, but the ids must be the same; otherwise the logic copy is left untouched.
  if (!std::ranges::is_permutation(shown, held)) {
    KelvoLogger::Error("[IsCollectableAreaModelsEqual] Not Equal first:  [{0}]second: [{1}]",
                       fmt::to_string(fmt::join(shown, ",")), fmt::to_string(fmt::join(held, ",")));
    KelvoLogger::Error("[SyncCollectableAreaModels] Sync failed, collectable area models are different");
    return;
  }
  // Gaps are copied too. The occupied count needs no update, because both copies hold equally many
  // tiles.
  for (int slot = 0; slot < SlotCount; ++slot) _logicModel->cellModels[slot].memberModel = _viewModel->TileAt(slot);
}

}  // namespace Kelvo::Lumora::Game
