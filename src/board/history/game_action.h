#pragma once

#include <array>
#include <memory>
#include <variant>

#include "board/model/cell_model.h"

namespace Kelvo::Lumora::Game {

// The actions below point to the board's cells, whose text shows what they hold when it is written. Tiles are kept by
// value, since their records are reused within a level.
struct GameAction;

struct MoveAction {
  CellModel* Cell = nullptr;
  BaseCellMemberModel Member;
};

struct GlueMoveAction {
  // The tapped cell first.
  std::array<MoveAction, 2> Moves;
};

// A maker's spawn. It holds the action that caused it, so that one undo takes back both.
struct TileMakerAction {
  CellModel* Cell = nullptr;
  BaseCellMemberModel Member;
  int TileMakerCellId = 0;
  // The empty spawn cell counted as covering its children even before.
  bool WasCovering = false;
  std::shared_ptr<const GameAction> LastUndoableAction{};
};

struct BlastAction {};

struct ExtraSlotAction {};

struct MagicWandAction {
  std::vector<SelectedCell> Picks;
};

struct ShuffleAction {
  std::vector<int> OldCells;
  std::vector<int> NewCells;
};

struct TileReturnAction {
  std::vector<CellModel*> CellsToReturn;
};

struct UndoAction {
  std::shared_ptr<const GameAction> Action;
};

// One change that the player made to the board.
struct GameAction {
  using Details = std::variant<MoveAction, GlueMoveAction, TileMakerAction, BlastAction, ExtraSlotAction,
                               MagicWandAction, ShuffleAction, TileReturnAction, UndoAction>;

  Details What;
  // Seconds since the recording started.
  float TimeStamp = 0;

  // The line of the log and of the history text.
  std::string ToString() const;
};

}  // namespace Kelvo::Lumora::Game
