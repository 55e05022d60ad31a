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
  CellModel* cell = nullptr;
  BaseCellMemberModel member;
};

struct GlueMoveAction {
  // The tapped cell first.
  std::array<MoveAction, 2> moves;
};

// A maker's spawn. It holds the action that caused it, so that one undo takes back both.
struct TileMakerAction {
  CellModel* cell = nullptr;
  BaseCellMemberModel member;
  int tileMakerCellId = 0;
  // The empty spawn cell counted as covering its children even before.
  bool wasCovering = false;
  std::shared_ptr<const GameAction> lastUndoableAction{};
};

struct BlastAction {};

struct ExtraSlotAction {};

struct MagicWandAction {
  std::vector<SelectedCell> picks;
};

struct ShuffleAction {
  std::vector<int> oldCells;
  std::vector<int> newCells;
};

struct TileReturnAction {
  std::vector<CellModel*> cellsToReturn;
};

struct UndoAction {
  std::shared_ptr<const GameAction> action;
};

// One change that the player made to the board.
struct GameAction {
  using Details = std::variant<MoveAction, GlueMoveAction, TileMakerAction, BlastAction, ExtraSlotAction,
                               MagicWandAction, ShuffleAction, TileReturnAction, UndoAction>;

  Details what;
  // Seconds since the recording started.
  float timeStamp = 0;

  // The line of the log and of the history text.
  std::string ToString() const;
};

}  // namespace Kelvo::Lumora::Game
