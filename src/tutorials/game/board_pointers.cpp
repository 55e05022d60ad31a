/*
 * Chooses where the tutorial's hand taps next. GetNextPosition asks the derived pointer for a cell
 * and turns it into the position of that cell's view; no cell, or a cell without a view, means no
 * tap. One pointer goes round a fixed list, the other works out a useful tile from the board and
 * the tray on each call.
 */
#include "tutorials/game/board_pointers.h"

#include "board/presentation/views/cell_view.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

constexpr float WaitInterval = 4.33f;
constexpr Vec2 PointerOffset{Units(0.895f), Units(-1.099f)};
constexpr int Triple = 3;

const ViewRegistration<TilePointer> Registration;

// The most frequent first, and equals in the order of their first appearance.
std::vector<int> ByFrequency(const std::vector<int>& kinds) {
  // Repeats are kept: {5, 7, 7} becomes {7, 7, 5}. The counts are taken from the unsorted input,
  // which stays unchanged during the sort.
  std::vector<int> sorted = kinds;
  std::ranges::stable_sort(sorted, std::greater(), [&](int kind) { return std::ranges::count(kinds, kind); });
  return sorted;
}

}  // namespace

BoardPointer::BoardPointer() : TutorialPointerBase(WaitInterval, PointerOffset) {}

std::optional<Vec2> BoardPointer::GetNextPosition() {
  const Game::CellModel* cell = ChooseCell();
  if (!cell || !_grid->cellViews.contains(cell->id)) return std::nullopt;
  return _grid->GetCellView(cell->id).GetNode().WorldPosition();
}

const Game::CellModel* TilePointer::ChooseCell() {
  // The counter carries on between calls, and one call tries each entry at most once. With cells
  // 3, 4 and 5 and cell 4 emptied, the taps go 3, 5, 3. An empty list skips the loop, and with it
  // the modulo by zero.
  for (size_t tried = 0; tried < _cellIds.size(); ++tried) {
    const Game::CellModel* cell = _level->FindCell(_cellIds[_tileCounter++ % _cellIds.size()]);
    if (cell && cell->memberModel) return cell;
  }
  return nullptr;
}

const Game::CellModel* GameTutorialPointer::ChooseCell() {
  Game::LevelModel::Cells freeCells = _level->TopCells();
  std::erase_if(freeCells, [](const Game::CellModel* cell) { return !cell->Tile() || cell->HasParent(); });

  std::vector<int> inTray;
  for (const Game::CellModel& slot : _tray->cellModels) {
    if (slot.Tile()) inTray.push_back(slot.Tile()->data);
  }
  std::vector<int> reachable;
  for (const Game::CellModel* cell : freeCells) reachable.push_back(cell->Tile()->data);
  reachable.insert(reachable.end(), inTray.begin(), inTray.end());

  // Kinds in the tray come first, then all reachable ones. With 5, 7, 7 in the tray and two free
  // tiles of kind 5, kind 7 is tried first but has only two, so a free 5 is chosen, which makes
  // three with the one in the tray.
  for (const std::vector<int>& candidates : {ByFrequency(inTray), ByFrequency(reachable)}) {
    for (const int kind : candidates) {
      if (std::ranges::count(reachable, kind) < Triple) continue;
      const auto found = std::ranges::find(freeCells, kind, [](const auto* cell) { return cell->Tile()->data; });
      // No free tile is left of the chosen kind when its whole triple lies in the tray; the search
      // then ends without a tap.
      return found == freeCells.end() ? nullptr : *found;
    }
  }
  return nullptr;
}

void FirstLevelPointerController::StartTutorial() {
  // exchange sets the flag and returns the old value, so a second start leaves the running pointer
  // alone.
  if (std::exchange(_isActive, true)) return;
  _pointer->StartTutorial();
  KelvoLogger::Info("[GameTutorialController] Tutorial started");
}

void FirstLevelPointerController::StopTutorial() {
  if (!std::exchange(_isActive, false)) return;
  _pointer->StopTutorial();
  KelvoLogger::Info("[GameTutorialController] Tutorial stopped");
}

}  // namespace Kelvo::Lumora::Tutorials
